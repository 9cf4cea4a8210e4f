# The hostile-records module and its session, for both hosts' tests.
#
# hostile_records_tests(PREFIX HOST_COMMAND...): HOST_COMMAND, the host and
# its options, to be followed by the session script.
function(hostile_records_tests prefix)
  set(here ${PROJECT_SOURCE_DIR}/tests/sessions/records)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  add_library(hostile_records_objects OBJECT ${here}/hostile_records.cpp)
  gauge_objects(hostile_records_objects)
  # The hosts' limits, which its records reach without going past its arrays.
  target_include_directories(hostile_records_objects PRIVATE ${PROJECT_SOURCE_DIR}/host/records)
  gauge_module(hostile_records hostile_records_objects ${here}/hostile_records.def
    ${here}/hostile_records.rc vostrel)
  # The module beside the session, which loads it by its file name.
  set_target_properties(hostile_records PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out}
    LIBRARY_OUTPUT_DIRECTORY ${out})
  if(NOT GAUGES_WINDOWS)
    add_custom_command(TARGET hostile_records POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/hostile_records.resources
        ${out}/hostile_records.resources)
  endif()
  foreach(session hostile counts leak astray stray adrift)
    configure_file(${here}/${session}.session ${out}/${session}.session COPYONLY)
  endforeach()
  add_test(NAME ${prefix}.records.hostile_trees_and_boxes_are_read_within_the_limits
    COMMAND ${PROJECT_SOURCE_DIR}/tests/common/check-trace --expect ${here}/hostile.expected
      ${ARGN} ${out}/hostile.session)
  set_tests_properties(${prefix}.records.hostile_trees_and_boxes_are_read_within_the_limits
    PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})

  # Each: the test's name, the session, the exit status. A fault's place in
  # the host's own code moves with every build: the trace names it
  # HOST+OFFSET.
  set(cases
    needle_tables_are_read_to_the_limit_whatever_their_count counts 0
    values_left_on_the_x87_stack_are_reported_and_taken_off leak 0
    a_mouse_function_into_nowhere_ends_the_session_with_its_report astray 4
    an_element_into_nowhere_in_a_service_ends_the_session_with_its_report stray 4
    an_element_into_nowhere_in_the_records_ends_the_session_with_its_report adrift 4)
  list(LENGTH cases length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET cases ${i} name)
    list(GET cases ${j} session)
    list(GET cases ${k} status)
    set(test ${prefix}.records.${name})
    add_test(NAME ${test}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/common/check-trace --status ${status}
        --expect ${here}/${session}.expected
        bash -c "\"$@\" | sed -E 's/gauge-host(\\.exe)?\\+0x[0-9A-F]+ /HOST+OFFSET /'; exit \${PIPESTATUS[0]}"
        host ${ARGN} ${out}/${session}.session)
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
  endforeach()
endfunction()
