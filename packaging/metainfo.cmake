# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the AppStream data.

# vantiro_xml_text(<var> <text>): sets <var> to <text> with &, < and >
# written as XML entities.
function(vantiro_xml_text var text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# vantiro_read_changelog(<file> <releases_xml> <version> <date>): reads a
# changelog in Debian's format, newest entry first, and sets <releases_xml>
# to its entries as AppStream <release> elements (version, ISO date, the
# entry's items as a list), <version> and <date> (YYYY-MM-DD) to those of the
# newest entry.
#
#   vantiro (1.0.2) unstable; urgency=medium
#
#     * An item, continued on lines
#       indented by four blanks.
#
#    -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000
function(vantiro_read_changelog file releases_xml_var version_var date_var)
  file(READ "${file}" text)
  # Keep the text's own semicolons out of CMake's list splitting.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(xml "")
  set(items "")
  set(latest_version "")
  set(latest_date "")
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^vantiro \\(([^)]+)\\)")
      set(version "${CMAKE_MATCH_1}")
      set(items "")
    elseif(line MATCHES "^  \\* (.*)$")
      list(APPEND items "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$" AND items)
      list(POP_BACK items item)
      list(APPEND items "${item} ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      if(version STREQUAL "")
        message(FATAL_ERROR "${file}: a sign-off line before any entry")
      endif()
      list(FIND months "${CMAKE_MATCH_2}" month)
      if(month LESS 0)
        message(FATAL_ERROR "${file}: no month \"${CMAKE_MATCH_2}\"")
      endif()
      math(EXPR month "${month} + 1")
      set(day "${CMAKE_MATCH_1}")
      foreach(part month day)
        if(${part} LESS 10)
          set(${part} "0${${part}}")
        endif()
      endforeach()
      set(date "${CMAKE_MATCH_3}-${month}-${day}")
      string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n"
                        "      <description>\n        <ul>\n")
      foreach(item IN LISTS items)
        vantiro_xml_text(item "${item}")
        string(APPEND xml "          <li>${item}</li>\n")
      endforeach()
      string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
      if(latest_version STREQUAL "")
        set(latest_version "${version}")
        set(latest_date "${date}")
      endif()
      set(version "")
    endif()
  endforeach()
  if(latest_version STREQUAL "")
    message(FATAL_ERROR "${file}: no entry")
  endif()
  string(REPLACE "${semicolon}" ";" xml "${xml}")
  set(${releases_xml_var} "${xml}" PARENT_SCOPE)
  set(${version_var} "${latest_version}" PARENT_SCOPE)
  set(${date_var} "${latest_date}" PARENT_SCOPE)
endfunction()
