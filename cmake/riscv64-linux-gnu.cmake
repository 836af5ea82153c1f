# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit RISC-V (riscv64) Linux with Debian's
# cross compiler (package g++-riscv64-linux-gnu); its programs run under
# qemu-riscv64-static.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VANTIRO_CROSS_TRIPLET riscv64-linux-gnu)
set(VANTIRO_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
