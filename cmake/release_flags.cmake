# A Release build is optimised and without assertions, or it is refused.
# The flags of a build type live in the build folder's cache from its first
# configure on: one that ran before the compilers were installed leaves them
# empty, and every later configure keeps them so, which would make each
# "Release" build -O0 with assertions. The presets set the flags themselves;
# a cache configured otherwise must hold the same kind of flags.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(lang C CXX)
    set(flags "${CMAKE_${lang}_FLAGS_RELEASE}")
    if(NOT flags MATCHES "(^| )-O([1-3sz]|fast)( |$)" OR NOT flags MATCHES "(^| )-DNDEBUG( |$)")
      message(FATAL_ERROR
        "CMAKE_${lang}_FLAGS_RELEASE is \"${flags}\" in ${CMAKE_BINARY_DIR}/CMakeCache.txt: a Release "
        "build needs an optimisation level and -DNDEBUG (a folder first configured before its "
        "compilers were installed keeps empty flags). Configure with the preset, which sets them "
        "(cmake --preset win32), or delete the folder and configure again.")
    endif()
  endforeach()
endif()
