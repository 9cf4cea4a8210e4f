# The hostile-records module and its session, for both hosts' tests.
#
# hostile_records_tests(PREFIX HOST_COMMAND...): HOST_COMMAND, the host and
# its options, to be followed by the session script.
function(hostile_records_tests prefix)
  set(here ${PROJECT_SOURCE_DIR}/tests/sessions/records)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  add_library(hostile_records_objects OBJECT ${here}/hostile_records.cpp)
  gauge_objects(hostile_records_objects)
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
  configure_file(${here}/hostile.session ${out}/hostile.session COPYONLY)
  add_test(NAME ${prefix}.records.hostile_trees_and_boxes_are_read_within_the_limits
    COMMAND ${PROJECT_SOURCE_DIR}/tests/common/check-trace --expect ${here}/hostile.expected
      ${ARGN} ${out}/hostile.session)
  set_tests_properties(${prefix}.records.hostile_trees_and_boxes_are_read_within_the_limits
    PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
endfunction()
