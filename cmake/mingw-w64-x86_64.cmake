# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64-posix): the posix-thread compilers, windres for the
# resource script, and Wine to run what it builds.
#
# Every program is linked statically (libgcc, libstdc++, winpthread), so it
# is one .exe that imports system DLLs only. long double is the 80-bit x87
# format here as on x86-64 Linux; the CRT starts the x87 unit with 64-bit
# precision (CRT_fp10.o).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTIRO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTIRO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTIRO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTIRO_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree (and from folders a build
# adds to CMAKE_FIND_ROOT_PATH); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTIRO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Tests and other build-time runs start the .exe files through Wine, with a
# Wine prefix of their own in the build folder.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  get_filename_component(vantiro_wine_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run" ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${vantiro_wine_run};--prefix;${CMAKE_BINARY_DIR}/wine-prefix")
endif()
