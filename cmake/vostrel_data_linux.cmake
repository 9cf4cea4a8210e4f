# The Linux vostrel-data of the native build, which the win32 build's tests
# compare the Windows program with: a cache path with the native preset's
# program as its default, and a warning at configure time when it is not
# built (tools/test-all builds the native preset first).
include_guard(GLOBAL)
set(VOSTREL_DATA_LINUX ${PROJECT_SOURCE_DIR}/build/native/data_builder/vostrel-data CACHE FILEPATH
  "The Linux vostrel-data that the Windows program is compared with (the native preset's)")
if(NOT EXISTS ${VOSTREL_DATA_LINUX})
  message(WARNING "${VOSTREL_DATA_LINUX} is not built: the Wine tests that compare with it need "
    "it (cmake --preset native && cmake --build --preset native), or set VOSTREL_DATA_LINUX")
endif()
