# What each room of src/ may include, checked on every file of the room:
#   cmake -DROOT=src -P cmake/include_rules.cmake
# System headers such as xcb's are on every include path, so the links of a
# room's library alone cannot keep them out of it. Fails listing each include
# that breaks a rule, with the rule it breaks.

cmake_minimum_required(VERSION 3.22)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<src folder> -P include_rules.cmake")
endif()

# Window-system and desktop headers: the platform room's alone. windows.h is
# Windows' window system as much as its kernel.
set(window_system "^(xcb/|X11/|wayland-|xdg-|qpa/|QtGui/qpa/|.*/private/|.*_p\\.h$|QDBus|QtDBus/|dbus/|QX11|QWayland|windows\\.h$)")
# The system's own calls, which the core makes none of: its clocks are the
# platform's (platform/system/).
set(system_calls "^(sys/|(unistd|fcntl|time|signal|dlfcn|io|aclapi|sddl)\\.h$)")

# Each rule: a room, a pattern of include names it may not use, and why.
set(rules
  "core|^(Q|qt|Qt)|the core is plain C++, no Qt"
  "core|^(widgets|platform|program)/|the core reaches no other room"
  "core|${window_system}|the core is plain C++, no window system"
  "core|${system_calls}|the core is plain C++, no calls to the system"
  "widgets|${window_system}|the windows reach the window system only through platform/platform.h"
  "widgets|^program/|the windows know nothing of the program that makes them"
  "platform|^(widgets|program)/|the platform knows nothing of the windows that use it"
  "program|${window_system}|the program reaches the window system only through the platform"
)
# What a rule lets through in some files of a room: the room, a pattern of the
# files' names and a pattern of the include names. The program's own calls to
# Windows (the state folder's files, the console) are in its files for Windows
# alone, named *_windows.cpp as their POSIX counterparts include unistd.h.
set(allowances
  "program|_windows\\.cpp$|^windows\\.h$"
)

# The platform room's doors: its headers that another room may include. The
# program has more: remote_channel.h, which serves the window to other programs
# and sends the command line's commands to a running program, neither of which
# the windows ask for, and the system's calls that need no Qt (the clocks, and
# Windows' handle for its own files).
set(widgets_platform_doors "platform/platform.h")
set(program_platform_doors "platform/platform.h" "platform/start_up.h" "platform/remote_channel.h"
    "platform/system/system_clock.h" "platform/system/owned_handle.h")

set(broken "")
foreach(room IN ITEMS core widgets platform program)
  file(GLOB_RECURSE files ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
  foreach(file IN LISTS files)
    get_filename_component(file_name ${file} NAME)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
      set(allowed FALSE)
      foreach(allowance IN LISTS allowances)
        string(REPLACE "|" ";" parts "${allowance}")
        list(GET parts 0 allowed_room)
        list(GET parts 1 allowed_files)
        list(GET parts 2 allowed_names)
        if(allowed_room STREQUAL room AND file_name MATCHES "${allowed_files}" AND name MATCHES "${allowed_names}")
          set(allowed TRUE)
        endif()
      endforeach()
      if(allowed)
        continue()
      endif()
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
