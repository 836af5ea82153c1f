# SPDX-License-Identifier: GPL-3.0-or-later
# The time stamp of the sources, which every download carries in place of
# the time it was built (the SOURCE_DATE_EPOCH convention that Debian's and
# other distributions' build tools follow).
#
# vantiro_source_date_epoch(<var> <source_dir>): sets <var> to seconds since
# 1970 (UTC), the first of
#   1. the environment's SOURCE_DATE_EPOCH (dpkg-buildpackage sets it from
#      debian/changelog, scripts/release from the commit);
#   2. the last commit's time, when <source_dir> is the top of a git work tree;
#   3. packaging/source-date, which "git archive" fills in with the same
#      commit time (export-subst), so a source tarball gives what its commit
#      gives;
#   4. the date of packaging/changelog's newest entry (a copy of the files
#      without git).
# In a git work tree a new commit configures the build again, so that the
# stamp follows it.
#
#   vantiro_source_date_epoch(epoch ${PROJECT_SOURCE_DIR})  # e.g. 1797420430
function(vantiro_source_date_epoch var source_dir)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch STREQUAL "")
    if(NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\", not a number of seconds")
    endif()
    set(${var} "${epoch}" PARENT_SCOPE)
    return()
  endif()

  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --absolute-git-dir
                    WORKING_DIRECTORY ${source_dir}
                    OUTPUT_VARIABLE git_dirs OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
      string(REPLACE "\n" ";" git_dirs "${git_dirs}")
      list(GET git_dirs 0 top)
      list(GET git_dirs 1 git_dir)
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${source_dir}" source)
    endif()
    # Only the sources' own repository: a tarball unpacked inside another
    # work tree (build/ of a checkout) must not take that one's commit.
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${source_dir}
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        if(EXISTS "${git_dir}/logs/HEAD")
          set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
        endif()
        set(${var} "${epoch}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()

  file(STRINGS "${source_dir}/packaging/source-date" epoch REGEX "^[^#]" LIMIT_COUNT 1)
  if(epoch MATCHES "^[0-9]+$")
    set(${var} "${epoch}" PARENT_SCOPE)
    return()
  endif()

  # "... -- Name <address>  Wed, 16 Dec 2026 12:00:00 +0000" of the newest
  # entry, converted from its zone to UTC.
  file(STRINGS "${source_dir}/packaging/changelog" signoff REGEX "^ -- " LIMIT_COUNT 1)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT signoff MATCHES
     "  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "packaging/changelog: no date in \"${signoff}\"")
  endif()
  set(day ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} month)
  set(year ${CMAKE_MATCH_3})
  math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  math(EXPR zone "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  # Days since 1970-01-01 of a proleptic Gregorian date (month from 0).
  math(EXPR m "${month} + 1")
  if(m LESS 3)
    math(EXPR year "${year} - 1")
    math(EXPR m "${m} + 12")
  endif()
  math(EXPR days "365 * ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * (${m} - 3) + 2) / 5 + ${day} - 719469")
  math(EXPR epoch "${days} * 86400 + ${seconds} - ${zone}")
  set(${var} "${epoch}" PARENT_SCOPE)
endfunction()
