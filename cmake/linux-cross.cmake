# SPDX-License-Identifier: GPL-3.0-or-later
# The common part of the cross builds for Linux on other processors with
# Debian's cross compilers: the including toolchain file sets
# CMAKE_SYSTEM_PROCESSOR, VANTIRO_CROSS_TRIPLET (the compilers' prefix and
# the folder of the target's libraries under /usr) and VANTIRO_QEMU, the
# qemu-user program (package qemu-user-static) that runs the target's
# programs for the tests.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${VANTIRO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VANTIRO_CROSS_TRIPLET}-g++)

# Libraries and headers come from the target's tree; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTIRO_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and other build-time runs start the target's programs through
# qemu-user, which finds the target's loader and libraries under -L.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTIRO_QEMU};-L;/usr/${VANTIRO_CROSS_TRIPLET})
endif()
