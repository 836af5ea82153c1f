# SPDX-License-Identifier: GPL-3.0-or-later
# vantiro_require_toolkit_free(<target>...): stops the configure when any of
# the targets links a window toolkit, directly or through the libraries it
# links: Qt, X11/xcb, Wayland, or the Windows window libraries (user32,
# gdi32, comctl32, shell32). Without such a link the toolkit's headers are
# not on the include path either, so a window include in these targets does
# not compile.
function(vantiro_require_toolkit_free)
  set(window_library "^(qt[0-9]*::|qt[0-9]*[a-z]|x11|xcb|wayland-|user32|gdi32|comctl32|shell32)")
  foreach(target ${ARGN})
    set(pending ${target})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      string(TOLOWER "${current}" name)
      if(name MATCHES "${window_library}")
        message(FATAL_ERROR "${target} must link no window toolkit, but links ${current}")
      endif()
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(imported ${current} IMPORTED)
      if(NOT imported)
        get_target_property(links ${current} LINK_LIBRARIES)
        if(links)
          list(APPEND pending ${links})
        endif()
      endif()
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND pending ${interface})
      endif()
    endwhile()
  endforeach()
endfunction()
