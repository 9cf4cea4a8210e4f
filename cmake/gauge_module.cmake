# gauge_module(NAME SOURCES_TARGET DEF_FILE RC_FILE BITMAP_SET [FILE_NAME FILE])
#
# Windows: a PE32 DLL named FILE.gau with the exports of DEF_FILE and the
# resources of RC_FILE, whose bitmaps tools/make_bitmaps.py draws at build
# time. Elsewhere: FILE.so against the platform stand-in, for the native host,
# with FILE.resources/ (the resource script and its bitmaps) beside it.
# FILE is the target's NAME unless that name is one CMake keeps for itself
# (test.gau's target cannot be called "test").
# tools/make_bitmaps.py and the sources it reads its geometry from.
set(GAUGE_BITMAP_INPUTS ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${PROJECT_SOURCE_DIR}/tools/font_5x7.py
  ${PROJECT_SOURCE_DIR}/vostrel/linkage/v2_buttons.h
  ${PROJECT_SOURCE_DIR}/hydraulic_gauge/hydraulic_records.cpp)

function(gauge_module name objects def_file rc_file bitmap_set)
  cmake_parse_arguments(PARSE_ARGV 5 gauge "" "FILE_NAME" "")
  set(file_name ${name})
  if(gauge_FILE_NAME)
    set(file_name ${gauge_FILE_NAME})
  endif()
  if(GAUGES_WINDOWS)
    set(bitmap_dir ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
    set(stamp ${bitmap_dir}/${bitmap_set}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${bitmap_set} ${bitmap_dir}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${GAUGE_BITMAP_INPUTS}
      COMMENT "Drawing the ${bitmap_set} bitmaps")
    add_custom_target(${name}_bitmaps DEPENDS ${stamp})
    add_library(${name} SHARED ${rc_file} ${def_file})
    add_dependencies(${name} ${name}_bitmaps)
    set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS ${stamp})
    target_include_directories(${name} PRIVATE ${bitmap_dir})
    target_link_libraries(${name} PRIVATE ${objects} ${GAUGES_STATIC_RUNTIME})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${file_name}
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)
  else()
    # No PE resources here: FILE.resources/ beside the module holds the
    # resource script and the bitmaps it names, for the native host.
    set(resource_dir ${PROJECT_BINARY_DIR}/modules/${file_name}.resources)
    get_filename_component(rc_name ${rc_file} NAME)
    set(stamp ${resource_dir}/${bitmap_set}.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_bitmaps.py ${bitmap_set} ${resource_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${rc_file} ${resource_dir}/${file_name}.rc
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${GAUGE_BITMAP_INPUTS} ${rc_file}
      COMMENT "Drawing the ${bitmap_set} bitmaps")
    add_custom_target(${name}_bitmaps DEPENDS ${stamp})
    add_library(${name} SHARED)
    add_dependencies(${name} ${name}_bitmaps)
    target_link_libraries(${name} PRIVATE ${objects} standin)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${file_name}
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
