# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build with Debian's emscripten (package emscripten, 3.1.6:
# clang 14 and libc++ 13, whose missing C++20 functions extended/std_gaps.h
# supplies); its programs run under node.

# Tests and other build-time runs start the programs (<name>.js beside
# <name>.wasm) under node, without its fetch(): with it, emscripten's code
# would load the .wasm file as from a web server instead of from the disk.
# Set before emscripten's own file, which would start them under plain node.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VANTIRO_NODE node REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VANTIRO_NODE};--no-experimental-fetch")
endif()

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# C++ exceptions are WebAssembly's own (-fwasm-exceptions): a smaller and
# faster module than emscripten's exceptions in JavaScript (-fexceptions).
# Compiling and linking need it both.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

# An optimised link runs emscripten's JavaScript tools under node, which
# find their module (acorn, package node-acorn) in Debian's folder only when
# told: a node from elsewhere than Debian does not look there.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
