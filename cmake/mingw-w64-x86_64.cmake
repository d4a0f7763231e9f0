# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
# The programs link statically, so that they run under Wine or on Windows without
# the compiler's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORQUEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORQUEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORQUEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORQUEL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORQUEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run through Wine; scripts/test-windows.sh gives it a prefix of its own.
find_program(VORQUEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VORQUEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORQUEL_WINE})
endif()
