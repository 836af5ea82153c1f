# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 32-bit ARM with hardware floating point (armhf) Linux with Debian's
# cross compiler (package g++-arm-linux-gnueabihf); its programs run under
# qemu-arm-static.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VANTIRO_CROSS_TRIPLET arm-linux-gnueabihf)
set(VANTIRO_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
