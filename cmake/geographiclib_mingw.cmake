# GeographicLib for MinGW, built by this build from Debian's source package
# (Debian builds it for Linux only): tools/debian_source.py fetches and checks
# it, then it is built as a static library with this project's toolchain.
# Sets GEOGRAPHICLIB_LIBRARY and GEOGRAPHICLIB_INCLUDE_DIR (a list) as the
# Linux build's find_library/find_path do, GEOGRAPHICLIB_SOURCE_DIR (Debian's
# unpacked source, with its debian/copyright), GAUGES_DATA_FP_FLAGS, and the
# target geographiclib_mingw that makes them; included wherever they are needed.
include(ExternalProject)

set(GEOGRAPHICLIB_DEBIAN_VERSION 2.1.2-1)
# The .dsc of that version, which names the SHA-256 of its tarballs.
set(GEOGRAPHICLIB_DSC_SHA256 5df8982f909c9549a1ce6dee279ddef24890247f5a9268d9646584c9652a161f)

set(geographiclib_root ${PROJECT_BINARY_DIR}/third_party/geographiclib)
set(geographiclib_source ${geographiclib_root}/source)
set(GEOGRAPHICLIB_SOURCE_DIR ${geographiclib_source})
set(geographiclib_build ${geographiclib_root}/build)
set(GEOGRAPHICLIB_LIBRARY ${geographiclib_build}/lib/libGeographicLib.a)
# The headers, and the Config.h its configuration writes.
set(GEOGRAPHICLIB_INCLUDE_DIR ${geographiclib_source}/include ${geographiclib_build}/include)

# The data builder and GeographicLib keep doubles in SSE2 registers, as on
# x86-64: the x87's results hang on the precision the host process set
# (Windows 53 bits, Wine 64), and the files must come out the same everywhere.
set(GAUGES_DATA_FP_FLAGS -msse2 -mfpmath=sse)

if(TARGET geographiclib_mingw)
  return()
endif()

string(JOIN " " geographiclib_cxx_flags ${GAUGES_DATA_FP_FLAGS})

# Only the library; under make it shares the build's job slots.
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(geographiclib_build_command $(MAKE) GeographicLib_STATIC)
else()
  set(geographiclib_build_command ${CMAKE_COMMAND} --build ${geographiclib_build} --target GeographicLib_STATIC)
endif()

ExternalProject_Add(geographiclib_mingw
  PREFIX ${geographiclib_root}
  SOURCE_DIR ${geographiclib_source}
  BINARY_DIR ${geographiclib_build}
  DOWNLOAD_COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/debian_source.py
    geographiclib ${GEOGRAPHICLIB_DEBIAN_VERSION} ${GEOGRAPHICLIB_DSC_SHA256}
    ${geographiclib_root}/apt ${geographiclib_source}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${geographiclib_cxx_flags}" -DBUILD_SHARED_LIBS=OFF -DBUILD_MANPAGES=OFF -DBUILD_DOCUMENTATION=OFF
  BUILD_COMMAND ${geographiclib_build_command}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${GEOGRAPHICLIB_LIBRARY})
