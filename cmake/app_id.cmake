# SPDX-License-Identifier: GPL-3.0-or-later
# The application's ID: one lowercase reverse-DNS name for the desktop entry,
# the AppStream data, the icon and the window's desktop file name. Empty: the
# maker's host reversed without a leading "www.", then "vantiro"
# (www.vantiro.invalid -> invalid.vantiro.vantiro). Needs cmake/maker.cmake.
set(VANTIRO_APP_ID "" CACHE STRING "Application ID, lowercase reverse DNS (empty: from VANTIRO_MAKER_HOST)")
if(NOT VANTIRO_APP_ID)
  string(REGEX REPLACE "^www\\." "" app_host "${VANTIRO_MAKER_HOST}")
  string(REPLACE "." ";" app_host_parts "${app_host}")
  list(REVERSE app_host_parts)
  list(JOIN app_host_parts "." app_id)
  string(REPLACE "-" "_" app_id "${app_id}")  # as D-Bus names do
  string(TOLOWER "${app_id}.vantiro" app_id)
  set(VANTIRO_APP_ID "${app_id}")
endif()
if(NOT VANTIRO_APP_ID MATCHES "^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+$")
  message(FATAL_ERROR "\"${VANTIRO_APP_ID}\" is no application ID: lowercase reverse DNS, "
                      "letters, digits and _ only, each part starting with a letter")
endif()
