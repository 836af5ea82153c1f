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
