# Sourced by the tools that build or test: how many jobs run at once.
# JOBS from the environment (JOBS=2 tools/test-all), else one per core. The
# presets name no job count, so CMake and CTest take it from these two.
JOBS=${JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$JOBS CTEST_PARALLEL_LEVEL=$JOBS
