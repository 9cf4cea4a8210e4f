# The keyboard end-to-end sessions, shared by the Windows host (under Wine,
# real key presses through SendInput) and the native host (the stand-in's key
# state and hooks). Each session names the root `sim` beside it: a simulator
# root of this test's own, with the built module and the test's data files.
#
# keyboard_session_tests(PREFIX HOST_COMMAND MODULE_FILES...), HOST_COMMAND a
# list: the host and its options, to be followed by the session script.
function(keyboard_session_tests prefix host_command)
  set(here ${PROJECT_SOURCE_DIR}/tests/sessions/keyboard)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  set(root ${out}/sim)
  # A copy of the module on a path past 260 characters (MAX_PATH), below GAUGES.
  set(segment a-folder-of-seventy-characters-that-takes-the-module-path-past-max-path)
  set(LONG_FOLDER ${segment}/${segment}/${segment})
  set(copy_modules)
  foreach(item ${ARGN})
    list(APPEND copy_modules COMMAND ${CMAKE_COMMAND} -E copy_if_different ${item} ${root}/GAUGES/
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${item} ${root}/GAUGES/${LONG_FOLDER}/)
  endforeach()
  add_custom_target(${prefix}_keyboard_sim_root ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/GAUGES ${root}/GAUGES/${LONG_FOLDER} ${root}/vostrel
    ${copy_modules}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${here}/data/prwydata.txt ${here}/data/pnavdata.txt
      ${root}/vostrel/
    COMMENT "Filling the keyboard tests' simulator root ${root}")
  add_dependencies(${prefix}_keyboard_sim_root vostrel)
  if(NOT GAUGES_WINDOWS)
    add_custom_command(TARGET ${prefix}_keyboard_sim_root POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/vostrel.resources
        ${root}/GAUGES/vostrel.resources
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/modules/vostrel.resources
        ${root}/GAUGES/${LONG_FOLDER}/vostrel.resources)
  endif()

  set(check_trace ${PROJECT_SOURCE_DIR}/tests/common/check-trace)
  foreach(session runway_pilot navaid_pilot hook left_on two_displays backspace)
    configure_file(${here}/${session}.session ${out}/${session}.session COPYONLY)
  endforeach()
  configure_file(${here}/long_path.session.in ${out}/long_path.session @ONLY)
  # Each session: test name, the pattern of the trace lines compared, the
  # expected lines, the script. The last is the pilot session of sessions/ on
  # the build's root and its sample data.
  set(sessions
    typed_airport_tunes_a_runway "^key_event " ${here}/runway_pilot.expected
      ${out}/runway_pilot.session
    typed_airport_tunes_a_vor_and_an_ndb "^key_event " ${here}/navaid_pilot.expected
      ${out}/navaid_pilot.session
    hook_withholds_the_display_keys_and_passes_the_rest "^sim_key " ${here}/hook.expected
      ${out}/hook.session
    disconnect_ends_a_capture_left_on "^sim_key 0x4B$" ${here}/left_on.expected
      ${out}/left_on.session
    one_of_two_displays_going_leaves_the_capture_on "^sim_key " ${here}/two_displays.expected
      ${out}/two_displays.session
    backspace_removes_one_letter_a_tap_and_repeats_held "^key_event " ${here}/backspace.expected
      ${out}/backspace.session
    a_module_past_260_characters_still_keeps_the_keys "^(sim_key|key_event|hook_refused) "
      ${here}/long_path.expected ${out}/long_path.session
    pilot_session_tunes_from_the_sample_data "^key_event " ${here}/pilot.expected
      ${PROJECT_SOURCE_DIR}/sessions/pilot.session)
  set(tests)
  set(together)
  list(LENGTH sessions length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE 0 ${last} 4)
    math(EXPR i1 "${i} + 1")
    math(EXPR i2 "${i} + 2")
    math(EXPR i3 "${i} + 3")
    list(GET sessions ${i} name)
    list(GET sessions ${i1} pattern)
    list(GET sessions ${i2} expected)
    list(GET sessions ${i3} script)
    add_test(NAME ${prefix}.keyboard.${name}
      COMMAND ${check_trace} --lines ${pattern} --expect ${expected} ${host_command} ${script})
    list(APPEND tests ${prefix}.keyboard.${name})
    list(APPEND together ${pattern} ${expected} ${script})
  endforeach()
  # Every session twice, all started at the same moment: each must give the
  # trace it gives alone.
  add_test(NAME ${prefix}.keyboard.sessions_started_together_give_their_own_traces
    COMMAND ${here}/run_together.sh ${check_trace} 2 ${host_command} -- ${together})
  list(APPEND tests ${prefix}.keyboard.sessions_started_together_give_their_own_traces)
  set_tests_properties(${tests} PROPERTIES TIMEOUT 300 ENVIRONMENT GAUGE_HOST_BUILD=${PROJECT_BINARY_DIR})
endfunction()
