# A module outside GAUGES under another file name, in both hosts: the
# display as an aircraft's panel folder holds it (tests/sessions/modules).
#
# module_elsewhere_tests(PREFIX HOST_COMMAND...): HOST_COMMAND, the host and
# its options, to be followed by the session script.
function(module_elsewhere_tests prefix)
  set(here ${PROJECT_SOURCE_DIR}/tests/sessions/modules)
  set(data ${PROJECT_SOURCE_DIR}/tests/sessions/keyboard/data)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(panel ${out}/sim/SimObjects/Trainer/panel)
  if(GAUGES_WINDOWS)
    set(copy_module COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:vostrel>
      ${panel}/v2display.gau)
  else()
    # The native module with its resources, renamed with it.
    set(copy_module
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:vostrel> ${panel}/v2display.so
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/vostrel.resources
        ${panel}/v2display.resources
      COMMAND ${CMAKE_COMMAND} -E rename ${panel}/v2display.resources/vostrel.rc
        ${panel}/v2display.resources/v2display.rc)
  endif()
  add_custom_target(${prefix}_module_elsewhere_root ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${panel}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${panel} ${out}/sim/vostrel
    ${copy_module}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${data}/prwydata.txt ${data}/pnavdata.txt
      ${out}/sim/vostrel/
    COMMENT "Filling the simulator root ${out}/sim with a module outside GAUGES")
  add_dependencies(${prefix}_module_elsewhere_root vostrel)
  configure_file(${here}/elsewhere.session ${out}/elsewhere.session COPYONLY)
  set(test ${prefix}.modules.a_module_outside_gauges_under_another_name_tunes_from_the_keyboard)
  add_test(NAME ${test}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/common/check-trace --lines "^key_event "
      --expect ${PROJECT_SOURCE_DIR}/tests/sessions/keyboard/runway_pilot.expected
      ${ARGN} ${out}/elsewhere.session)
  set_tests_properties(${test} PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
endfunction()
