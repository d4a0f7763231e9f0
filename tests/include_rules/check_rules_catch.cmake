# Runs the include rules over a tree of wrong includes and fails unless each is
# caught and the rooms' doors are let through.
#   cmake -DRULES=cmake/include_rules.cmake -DROOT=tests/include_rules/wrong -P check_rules_catch.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${RULES} RESULT_VARIABLE status ERROR_VARIABLE report)
if(status EQUAL 0)
  message(FATAL_ERROR "The include rules let wrong includes through.")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " report "${report}")

set(caught
  "core/qt_in_core.h: #include QString"
  "core/qt_in_core.h: #include widgets/main_window.h"
  "core/system_in_core.cpp: #include time.h"
  "core/system_in_core.cpp: #include windows.h"
  "core/system_in_core.cpp: #include sys/stat.h"
  "widgets/window_system_in_widgets.cpp: #include X11/Xlib.h"
  "widgets/window_system_in_widgets.cpp: #include qpa/qplatformnativeinterface.h"
  "widgets/window_system_in_widgets.cpp: #include wayland-client.h"
  "widgets/window_system_in_widgets.cpp: #include xcb/xcb.h"
  "widgets/window_system_in_widgets.cpp: #include windows.h"
  "widgets/window_system_in_widgets.cpp: #include QDBusConnection"
  "widgets/window_system_in_widgets.cpp: #include platform/x11/x_window_manager.h"
  "widgets/window_system_in_widgets.cpp: #include program/program.h"
  "platform/windows_in_platform.cpp: #include widgets/main_window.h"
  "program/platform_inside_in_program.cpp: #include xcb/xcb.h"
  "program/platform_inside_in_program.cpp: #include platform/wayland/decoration.h"
  "program/platform_inside_in_program.cpp: #include windows.h"
  "program/calls_windows.cpp: #include platform/pipe/overlapped.h")
set(let_through
  "window_system_in_widgets.cpp: #include platform/platform.h"
  "platform_inside_in_program.cpp: #include platform/start_up.h"
  "platform_inside_in_program.cpp: #include platform/platform.h"
  "calls_windows.cpp: #include windows.h"
  "calls_windows.cpp: #include platform/system/owned_handle.h")

foreach(line IN LISTS caught)
  string(FIND "${report}" "${line}:" at)
  if(at EQUAL -1)
    message(SEND_ERROR "Not caught: ${line}")
  endif()
endforeach()
foreach(line IN LISTS let_through)
  string(FIND "${report}" "${line}:" at)
  if(NOT at EQUAL -1)
    message(SEND_ERROR "Caught, though it is a door: ${line}")
  endif()
endforeach()
