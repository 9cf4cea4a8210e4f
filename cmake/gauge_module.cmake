# gauge_module(NAME SOURCES_TARGET DEF_FILE RC_FILE BITMAP_SET)
#
# Windows: a PE32 DLL named NAME.gau with the exports of DEF_FILE and the
# resources of RC_FILE, whose bitmaps tools/make_bitmaps.py draws at build
# time. Elsewhere: NAME.so against the platform stand-in, for the native host,
# with NAME.resources/ (the resource script and its bitmaps) beside it.
function(gauge_module name objects def_file rc_file bitmap_set)
  if(GAUGES_WINDOWS)
    set(bitmap_dir ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
    set(stamp ${bitmap_dir}/${bitmap_set}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${bitmap_set} ${bitmap_dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py
      COMMENT "Drawing the ${bitmap_set} bitmaps")
    add_custom_target(${name}_bitmaps DEPENDS ${stamp})
    add_library(${name} SHARED ${rc_file} ${def_file})
    add_dependencies(${name} ${name}_bitmaps)
    set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS ${stamp})
    target_include_directories(${name} PRIVATE ${bitmap_dir})
    target_link_libraries(${name} PRIVATE ${objects} ${GAUGES_STATIC_RUNTIME})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${name}
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
  else()
    # No PE resources here: NAME.resources/ beside the module holds the
    # resource script and the bitmaps it names, for the native host.
    set(resource_dir ${PROJECT_BINARY_DIR}/modules/${name}.resources)
    get_filename_component(rc_name ${rc_file} NAME)
    set(stamp ${resource_dir}/${bitmap_set}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${bitmap_set} ${resource_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${rc_file} ${resource_dir}/${name}.rc
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${rc_file}
      COMMENT "Drawing the ${bitmap_set} bitmaps")
    add_custom_target(${name}_bitmaps DEPENDS ${stamp})
    add_library(${name} SHARED)
    add_dependencies(${name} ${name}_bitmaps)
    target_link_libraries(${name} PRIVATE ${objects} standin)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${name}
      LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
  endif()
endfunction()

# Compile options every module's objects share.
function(gauge_objects target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/panel ${PROJECT_SOURCE_DIR}/platform/include)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(GAUGES_WINDOWS)
    target_link_libraries(${target} PUBLIC gdiplus gdi32 user32 kernel32 dinput8 dxguid)
  else()
    target_link_libraries(${target} PUBLIC standin)
  endif()
endfunction()
