# SPDX-License-Identifier: GPL-3.0-or-later
# vantiro_find_package(<name> <group> [<find_package arguments>...]):
# find_package(<name> ...), and where the package is missing, a configure
# that stops at once with the command that installs it instead of CMake's
# search report:
#
#   vantiro_find_package(GTest test)
#   -> "GTest not found: scripts/install-deps test installs it"
macro(vantiro_find_package vantiro_name vantiro_group)
  find_package(${vantiro_name} ${ARGN} QUIET)
  if(NOT ${vantiro_name}_FOUND)
    message(FATAL_ERROR "${vantiro_name} not found: scripts/install-deps ${vantiro_group} installs it")
  endif()
endmacro()
