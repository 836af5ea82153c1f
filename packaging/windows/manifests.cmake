# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Windows package managers' manifests for the two downloads:
#
#   cmake -DSETTINGS=manifest-settings.cmake -DZIP=<zip> -DSETUP=<setup.exe>
#         -DOUTPUT=<folder> -P manifests.cmake
#
#   <folder>/winget/<id>.yaml                the version manifest (winget)
#   <folder>/winget/<id>.installer.yaml      the installer: setup.exe, nullsoft,
#                                            per user, silent with /S
#   <folder>/winget/<id>.locale.de-DE.yaml   the default locale
#   <folder>/winget/<id>.locale.en-US.yaml   English texts
#   <folder>/scoop/vantiro.json              Scoop's manifest of the zip
#
# SETTINGS (written by the configure) sets the package's data: version,
# identifier, maker, URLs, release date; this script adds the SHA-256 of the
# two downloads. The folders are made beside their places and moved there
# when whole.
foreach(input SETTINGS ZIP SETUP OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "manifests.cmake needs -D${input}=...")
  endif()
endforeach()
include(${SETTINGS})
get_filename_component(templates ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)

file(SHA256 ${SETUP} VANTIRO_SETUP_SHA256)
string(TOUPPER "${VANTIRO_SETUP_SHA256}" VANTIRO_SETUP_SHA256)
file(SHA256 ${ZIP} VANTIRO_ZIP_SHA256)
get_filename_component(setup_name ${SETUP} NAME)
get_filename_component(zip_name ${ZIP} NAME)
set(VANTIRO_SETUP_URL "${VANTIRO_DOWNLOAD_URL}${setup_name}")
set(VANTIRO_ZIP_URL "${VANTIRO_DOWNLOAD_URL}${zip_name}")

set(part ${OUTPUT}/.part)
file(REMOVE_RECURSE ${part})
foreach(pair "version.yaml:winget/${VANTIRO_WINGET_ID}.yaml"
             "installer.yaml:winget/${VANTIRO_WINGET_ID}.installer.yaml"
             "locale.de-DE.yaml:winget/${VANTIRO_WINGET_ID}.locale.de-DE.yaml"
             "locale.en-US.yaml:winget/${VANTIRO_WINGET_ID}.locale.en-US.yaml"
             "vantiro.json:scoop/vantiro.json")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 template)
  list(GET pair 1 target)
  if(template MATCHES "json$")
    set(template ${templates}/scoop/${template}.in)
  else()
    set(template ${templates}/winget/${template}.in)
  endif()
  configure_file(${template} ${part}/${target} @ONLY)
endforeach()
foreach(folder winget scoop)
  file(REMOVE_RECURSE ${OUTPUT}/${folder})
  file(RENAME ${part}/${folder} ${OUTPUT}/${folder})
endforeach()
file(REMOVE_RECURSE ${part})
