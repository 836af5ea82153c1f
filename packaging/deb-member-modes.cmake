# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it made its packages (CPACK_POST_BUILD_SCRIPTS): writes
# the mode of each member of a .deb's ar archive (debian-binary, control.tar.*,
# data.tar.*) as 100644, as dpkg-deb does. CMake's generator copies the modes
# of the files it made for them, which follow the umask (100664 under umask
# 002), so the same build would give other bytes under another umask.
#
# An ar archive is "!<arch>\n", then for each member a header of 60 bytes
# (name 16, date 12, owner 6, group 6, mode 8, size 10, "`\n"), the member's
# bytes, and one "\n" when their count is odd.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$" OR NOT header MATCHES "`\n$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(COMMAND printf "100644  "
                    COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
