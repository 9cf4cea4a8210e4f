# The tuning, instrument and pilot sessions, and one of hostile values (a
# pressure that is not a number, an absurd course), under each of the hosts'
# conditions (`conditions`, docs/hosts.md), each compared with its plain run.
#
# conditions_session_tests(PREFIX HOST_COMMAND...): HOST_COMMAND, the host and
# its options, to be followed by the session script.
function(conditions_session_tests prefix)
  set(here ${PROJECT_SOURCE_DIR}/tests/sessions/conditions)
  set(script ${here}/under_conditions.sh)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/runs)

  # The hostile values' root: the display and the hydraulic gauge, and data
  # files with an absurd course.
  set(root ${CMAKE_CURRENT_BINARY_DIR}/hostile-values-root)
  add_custom_target(${prefix}_hostile_values_root ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/GAUGES ${root}/vostrel
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:vostrel> $<TARGET_FILE:test_gauge>
      ${root}/GAUGES/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${here}/data/prwydata.txt ${here}/data/pnavdata.txt
      ${root}/vostrel/
    COMMENT "Filling the hostile values' simulator root ${root}")
  add_dependencies(${prefix}_hostile_values_root vostrel test_gauge)
  if(NOT GAUGES_WINDOWS)
    foreach(resources vostrel.resources test.resources)
      add_custom_command(TARGET ${prefix}_hostile_values_root POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/${resources}
          ${root}/GAUGES/${resources})
    endforeach()
  endif()
  configure_file(${here}/hostile_values.session.in ${CMAKE_CURRENT_BINARY_DIR}/hostile_values.session
    @ONLY)

  set(sessions ${PROJECT_SOURCE_DIR}/tests/sessions/data/sample_tuning.session
    ${PROJECT_SOURCE_DIR}/tests/sessions/instruments/instruments.session
    ${PROJECT_SOURCE_DIR}/sessions/pilot.session ${CMAKE_CURRENT_BINARY_DIR}/hostile_values.session)
  # Each test: its name, then the condition.
  set(conditions
    x87_precision_24 "precision 24"
    x87_precision_53 "precision 53"
    rounding_toward_zero "rounding zero"
    rounding_down "rounding down"
    rounding_up "rounding up"
    invalid_and_zero_divide_unmasked "unmask invalid,zero-divide"
    stack_4_from_16 "stack 4"
    stack_8_from_16 "stack 8"
    stack_12_from_16 "stack 12"
    another_current_directory "directory elsewhere"
    all_at_once "precision 24 rounding zero unmask invalid,zero-divide stack 4 directory elsewhere")
  add_test(NAME ${prefix}.conditions.plain_runs_of_the_tuning_instrument_and_pilot_sessions
    COMMAND ${script} ${out} plain ${ARGN} -- ${sessions})
  set_tests_properties(${prefix}.conditions.plain_runs_of_the_tuning_instrument_and_pilot_sessions
    PROPERTIES FIXTURES_SETUP ${prefix}_plain_runs)
  set(tests ${prefix}.conditions.plain_runs_of_the_tuning_instrument_and_pilot_sessions)
  list(LENGTH conditions length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET conditions ${i} name)
    list(GET conditions ${j} condition)
    set(test ${prefix}.conditions.${name}_gives_the_plain_traces)
    add_test(NAME ${test} COMMAND ${script} ${out} ${condition} ${ARGN} -- ${sessions})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${prefix}_plain_runs)
    list(APPEND tests ${test})
  endforeach()
  set_tests_properties(${tests} PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
endfunction()
