# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the debian/ folder of the Debian source package from packaging/:
#
#   cmake [-DSOURCE_DIR=<tree>] [-DDEBIAN_DIR=<folder>] [-DREVISION=<n>]
#         -P packaging/debian-source.cmake
#
# SOURCE_DIR is the source tree (default: the one holding this script),
# DEBIAN_DIR the folder made anew (default: SOURCE_DIR/debian), REVISION the
# Debian revision (default 1). Then, in SOURCE_DIR,
#   dpkg-buildpackage -us -uc -b
# builds the package (scripts/debian-package does it in a clean chroot).
#
# packaging/debian/ is copied with the maker's data of cmake/maker.cmake
# filled in (@VANTIRO_MAKER_NAME@, @VANTIRO_HOMEPAGE@, ...); debian/changelog
# is packaging/changelog with each release as version <release>-REVISION,
# so the release list stays in one place; debian/copyright is
# packaging/copyright, the same as the other packages carry.
if(NOT DEFINED SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
if(NOT DEFINED DEBIAN_DIR)
  set(DEBIAN_DIR ${SOURCE_DIR}/debian)
endif()
if(NOT DEFINED REVISION)
  set(REVISION 1)
endif()
if(NOT REVISION MATCHES "^[0-9A-Za-z.+~]+$")
  message(FATAL_ERROR "REVISION \"${REVISION}\" is no Debian revision")
endif()

include(${SOURCE_DIR}/cmake/maker.cmake)
vantiro_maker_urls(VANTIRO_HOMEPAGE VANTIRO_DOWNLOAD_URL VANTIRO_SCREENSHOT_URL)
set(homepage "${VANTIRO_HOMEPAGE}")  # as packaging/copyright names it

set(template ${SOURCE_DIR}/packaging/debian)
file(REMOVE_RECURSE ${DEBIAN_DIR})
file(GLOB_RECURSE files RELATIVE ${template} ${template}/*)
foreach(file ${files})
  # Keeps each file's permissions (debian/rules and the tests run).
  configure_file(${template}/${file} ${DEBIAN_DIR}/${file} @ONLY)
endforeach()
configure_file(${SOURCE_DIR}/packaging/copyright ${DEBIAN_DIR}/copyright @ONLY)

# "vantiro (1.0.2) unstable; ..." becomes "vantiro (1.0.2-1) unstable; ...".
file(READ ${SOURCE_DIR}/packaging/changelog changelog)
string(REGEX REPLACE "(^|\n)vantiro \\(([^)]+)\\)" "\\1vantiro (\\2-${REVISION})" changelog
       "${changelog}")
string(CONFIGURE "${changelog}" changelog @ONLY)
file(WRITE ${DEBIAN_DIR}/changelog "${changelog}")
