# SPDX-License-Identifier: GPL-3.0-or-later
# The maker's data of the info dialog and the version block, shared by the
# Qt and the Windows program (app/ gives them to both views).
set(VANTIRO_MAKER_HEADING "Programmiert von:" CACHE STRING "Heading of the maker's line")
set(VANTIRO_MAKER_NAME "Orvel Brandt" CACHE STRING "Maker's name")
set(VANTIRO_MAKER_CALL "DL0VAN" CACHE STRING "Maker's amateur-radio call sign")
set(VANTIRO_MAKER_EMAIL "orvel@vantiro.invalid" CACHE STRING "Maker's e-mail address")
set(VANTIRO_MAKER_HOST "www.vantiro.invalid" CACHE STRING "Host name of the maker's web site")
set(VANTIRO_SPEAKER "Dr. Hanne Albers, DK0HA" CACHE STRING "Speaker whose talk the formulas come from")
set(VANTIRO_HELPER "Jens Rademacher, DL0JR" CACHE STRING "Person credited for help")

# The maker's site as software centres, packages and package managers show
# it: the https form of the host's address unless set otherwise (a host
# without https sets http://...); the folder there that serves the downloads
# (scripts/release makes them), which the Windows package managers'
# manifests and the Debian watch file name; and where the maker serves
# docs/screenshot.png.
set(VANTIRO_MAKER_HOMEPAGE "" CACHE STRING "Maker's homepage URL (empty: https://VANTIRO_MAKER_HOST/)")
set(VANTIRO_DOWNLOAD_URL "" CACHE STRING
    "URL of the folder serving the release's downloads (empty: the homepage + vantiro/)")
set(VANTIRO_SCREENSHOT_URL "" CACHE STRING
    "URL of docs/screenshot.png on the maker's site (empty: the homepage + vantiro/screenshot.png)")

# vantiro_maker_urls(<homepage> <downloads> <screenshot>): sets the three
# from the settings above; <homepage> and <downloads> end in "/".
#   www.vantiro.invalid -> https://www.vantiro.invalid/,
#                          https://www.vantiro.invalid/vantiro/,
#                          https://www.vantiro.invalid/vantiro/screenshot.png
function(vantiro_maker_urls homepage_var download_var screenshot_var)
  set(homepage "${VANTIRO_MAKER_HOMEPAGE}")
  if(homepage STREQUAL "")
    set(homepage "https://${VANTIRO_MAKER_HOST}/")
  endif()
  string(REGEX REPLACE "/$" "" site "${homepage}")
  set(download "${VANTIRO_DOWNLOAD_URL}")
  if(download STREQUAL "")
    set(download "${site}/vantiro/")
  elseif(NOT download MATCHES "/$")
    string(APPEND download "/")
  endif()
  set(screenshot "${VANTIRO_SCREENSHOT_URL}")
  if(screenshot STREQUAL "")
    set(screenshot "${site}/vantiro/screenshot.png")
  endif()
  set(${homepage_var} "${homepage}" PARENT_SCOPE)
  set(${download_var} "${download}" PARENT_SCOPE)
  set(${screenshot_var} "${screenshot}" PARENT_SCOPE)
endfunction()

# The maker's data as UTF-8 string macros of the sources of `target`.
function(vantiro_maker_definitions target)
  target_compile_definitions(${target} PRIVATE
    VANTIRO_MAKER_HEADING="${VANTIRO_MAKER_HEADING}"
    VANTIRO_MAKER_NAME="${VANTIRO_MAKER_NAME}"
    VANTIRO_MAKER_CALL="${VANTIRO_MAKER_CALL}"
    VANTIRO_MAKER_EMAIL="${VANTIRO_MAKER_EMAIL}"
    VANTIRO_MAKER_HOST="${VANTIRO_MAKER_HOST}"
    VANTIRO_SPEAKER="${VANTIRO_SPEAKER}"
    VANTIRO_HELPER="${VANTIRO_HELPER}")
endfunction()
