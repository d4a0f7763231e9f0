# What both Windows cross-builds share: Debian's MinGW-w64 for 64-bit Windows
# (posix thread model, which std::thread and Qt need), its tools, and Wine to
# run what they build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORQUEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORQUEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORQUEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORQUEL_MINGW_TRIPLE}-windres)
# Debian names the compiler's archiver wrappers only with the thread model.
set(CMAKE_C_COMPILER_AR ${VORQUEL_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_CXX_COMPILER_AR ${VORQUEL_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_C_COMPILER_RANLIB ${VORQUEL_MINGW_TRIPLE}-gcc-ranlib-posix)
set(CMAKE_CXX_COMPILER_RANLIB ${VORQUEL_MINGW_TRIPLE}-gcc-ranlib-posix)

# Appended: a build that passes Qt's prefix as CMAKE_FIND_ROOT_PATH keeps it.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VORQUEL_MINGW_TRIPLE})
# Programs (moc, rcc, uic, wine) are the build machine's; everything linked is Windows'.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run through Wine; scripts/test-windows.sh gives it a prefix of its own.
find_program(VORQUEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VORQUEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORQUEL_WINE})
endif()
