# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit ARM (arm64) Linux with Debian's
# cross compiler (package g++-aarch64-linux-gnu); its programs run under
# qemu-aarch64-static.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VANTIRO_CROSS_TRIPLET aarch64-linux-gnu)
set(VANTIRO_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
