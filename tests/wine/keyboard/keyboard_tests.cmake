# The keyboard end-to-end sessions, shared by the Windows host (under Wine,
# real key presses through SendInput) and the native host (the stand-in's key
# state and hooks). Each session names the root `sim` beside it: a simulator
# root of this test's own, with the built module and the test's data files.
#
# keyboard_session_tests(PREFIX HOST_COMMAND MODULE_FILES...), HOST_COMMAND a
# list: the host and its options, to be followed by the session script.
function(keyboard_session_tests prefix host_command)
  set(here ${PROJECT_SOURCE_DIR}/tests/wine/keyboard)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(root ${out}/sim)
  set(copy_modules)
  foreach(item ${ARGN})
    list(APPEND copy_modules COMMAND ${CMAKE_COMMAND} -E copy_if_different ${item} ${root}/GAUGES/)
  endforeach()
  add_custom_target(${prefix}_keyboard_sim_root ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/GAUGES ${root}/vostrel
    ${copy_modules}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${here}/data/prwydata.txt ${here}/data/pnavdata.txt
      ${root}/vostrel/
    COMMENT "Filling the keyboard tests' simulator root ${root}")
  add_dependencies(${prefix}_keyboard_sim_root vostrel)
  if(NOT GAUGES_WINDOWS)
    add_custom_command(TARGET ${prefix}_keyboard_sim_root POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/vostrel.resources
        ${root}/GAUGES/vostrel.resources)
  endif()

  set(run ${here}/run_filtered.sh)
  foreach(session runway_pilot navaid_pilot hook left_on)
    configure_file(${here}/${session}.session ${out}/${session}.session COPYONLY)
  endforeach()
  add_test(NAME ${prefix}.keyboard.typed_airport_tunes_a_runway
    COMMAND ${run} "^key_event " ${here}/runway_pilot.expected ${host_command} ${out}/runway_pilot.session)
  add_test(NAME ${prefix}.keyboard.typed_airport_tunes_a_vor_and_an_ndb
    COMMAND ${run} "^key_event " ${here}/navaid_pilot.expected ${host_command} ${out}/navaid_pilot.session)
  add_test(NAME ${prefix}.keyboard.hook_withholds_keys_while_s_is_held
    COMMAND ${run} "^sim_key 0x(4[B-F]|50)$" ${here}/hook.expected ${host_command} ${out}/hook.session)
  add_test(NAME ${prefix}.keyboard.disconnect_ends_a_capture_left_on
    COMMAND ${run} "^sim_key 0x4B$" ${here}/left_on.expected ${host_command} ${out}/left_on.session)
  # The pilot session of sessions/ on the build's root and its sample data.
  add_test(NAME ${prefix}.keyboard.pilot_session_tunes_from_the_sample_data
    COMMAND ${run} "^key_event " ${here}/pilot.expected ${host_command}
      ${PROJECT_SOURCE_DIR}/sessions/pilot.session)
  set_tests_properties(${prefix}.keyboard.typed_airport_tunes_a_runway
    ${prefix}.keyboard.typed_airport_tunes_a_vor_and_an_ndb
    ${prefix}.keyboard.hook_withholds_keys_while_s_is_held
    ${prefix}.keyboard.disconnect_ends_a_capture_left_on
    ${prefix}.keyboard.pilot_session_tunes_from_the_sample_data
    PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
endfunction()
