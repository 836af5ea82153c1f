# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build of the whole program for 64-bit ARM (arm64) Linux: Debian's
# cross compiler (package g++-aarch64-linux-gnu) with the target's libraries
# from Debian's multiarch packages (qt6-base-dev:arm64,
# libjpeg62-turbo-dev:arm64, after dpkg --add-architecture arm64) in
# /usr/lib/aarch64-linux-gnu, and Qt's moc and uic from the build machine
# (qt6-base-dev-tools). Its programs run under qemu-aarch64-static, which
# finds the arm64 loader and libraries where multiarch put them.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)

set(CMAKE_LIBRARY_ARCHITECTURE ${VANTIRO_CROSS_TRIPLET})
# The cross compiler's own tree first, then the system's, where the
# multiarch folders hold only the target's libraries.
list(APPEND CMAKE_FIND_ROOT_PATH /)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTIRO_QEMU})

# Qt's tools of the build machine: its prefix and the folder of its CMake
# packages, named after the build machine's multiarch triplet.
execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE vantiro_host_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "Prefix of the build machine's Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${vantiro_host_multiarch}/cmake CACHE PATH
    "CMake packages of the build machine's Qt")

# The Debian package's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
