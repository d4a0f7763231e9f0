# What each room of src/ may include, checked on every file of the room:
#   cmake -DROOT=src -P cmake/include_rules.cmake
# System headers such as xcb's are on every include path, so the links of a
# room's library alone cannot keep them out of it. Fails listing each include
# that breaks a rule, with the rule it breaks.

cmake_minimum_required(VERSION 3.22)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<src folder> -P include_rules.cmake")
endif()

# Window-system and desktop headers: the platform room's alone.
set(window_system "^(xcb/|X11/|wayland-|xdg-|qpa/|QtGui/qpa/|.*/private/|.*_p\\.h$|QDBus|QtDBus/|dbus/|QX11|QWayland)")

# Each rule: a room, a pattern of include names it may not use, and why.
set(rules
  "core|^(Q|qt|Qt)|the core is plain C++, no Qt"
  "core|^(widgets|platform|program)/|the core reaches no other room"
  "core|^(xcb/|X11/|wayland-|dbus/)|the core is plain C++, no window system"
  "widgets|${window_system}|the windows reach the window system only through platform/platform.h"
  "widgets|^program/|the windows know nothing of the program that makes them"
  "platform|^(widgets|program)/|the platform knows nothing of the windows that use it"
  "program|${window_system}|the program reaches the window system only through the platform"
)
# The platform room's doors: its headers that another room may include. The
# program has a third, remote_channel.h: it serves the window to other programs
# and sends the command line's commands to a running program, neither of which
# the windows ask for.
set(widgets_platform_doors "platform/platform.h")
set(program_platform_doors "platform/platform.h" "platform/start_up.h" "platform/remote_channel.h")

set(broken "")
foreach(room IN ITEMS core widgets platform program)
  file(GLOB_RECURSE files ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
      set(why "")
      foreach(rule IN LISTS rules)
        string(REPLACE "|" ";" parts "${rule}")
        list(GET parts 0 rule_room)
        if(NOT rule_room STREQUAL room)
          continue()
        endif()
        # The pattern itself may hold bars: it is everything between the room and the reason.
        string(REGEX REPLACE "^[^|]*\\|(.*)\\|[^|]*$" "\\1" pattern "${rule}")
        string(REGEX REPLACE "^.*\\|([^|]*)$" "\\1" reason "${rule}")
        if(name MATCHES "${pattern}")
          set(why "${reason}")
          break()
        endif()
      endforeach()
      if(NOT why AND DEFINED ${room}_platform_doors AND name MATCHES "^platform/"
         AND NOT name IN_LIST ${room}_platform_doors)
        string(REPLACE ";" " and " doors "${${room}_platform_doors}")
        set(why "of the platform room only ${doors} may be included here")
      endif()
      if(why)
        file(RELATIVE_PATH shown ${ROOT} ${file})
        string(APPEND broken "  src/${shown}: #include ${name}: ${why}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes that break the rooms' rules (docs/architecture.md):\n${broken}")
endif()
