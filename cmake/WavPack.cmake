# The WavPack library for the target, linked statically: one installed for the cross toolchain when there is one,
# else the one that the scripts build from Debian's source package.
set(CORVEL_WAVPACK_PREFIX "${PROJECT_SOURCE_DIR}/build/wavpack/prefix" CACHE PATH "Where the scripts install WavPack")

find_package(WavPack CONFIG QUIET)
if(NOT WavPack_FOUND)
    find_package(WavPack CONFIG REQUIRED PATHS "${CORVEL_WAVPACK_PREFIX}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endif()
