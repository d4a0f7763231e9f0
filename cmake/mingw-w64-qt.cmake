# Cross-builds for 64-bit Windows against Qt's DLLs: Qt itself
# (scripts/build-qt-windows.sh) and the programs that link it. Unlike
# mingw-w64-x86_64.cmake it links the compiler's runtime as DLLs, so that Qt and
# the program share one C++ runtime.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
