# Cross-builds for 64-bit Windows without Qt (the core and its tests). The
# programs link statically, so that they run under Wine or on Windows without
# the compiler's DLLs beside them.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
