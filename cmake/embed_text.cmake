# Writes the text of INPUT into OUTPUT as the C++ string wmm2025_coefficients_text.
file(READ ${INPUT} text)
file(WRITE ${OUTPUT}
  "// Generated from wmm2025_coefficients.txt at build time.\n"
  "#include \"model/magnetic_model.h\"\n"
  "const char* const data_builder::wmm2025_coefficients_text = R\"coefficients(${text})coefficients\";\n")
