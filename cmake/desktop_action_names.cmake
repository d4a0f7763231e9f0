# The names the desktop entry gives its actions, as a C++ table, for systems
# whose shell has no desktop entries (Windows' jump list): the words are
# written once, in the entry.
#   vorquel_desktop_action_names(<desktop entry> <header to write>)
# The header holds kDesktopActionNames: each action's id, a language ("" for
# the default Name=, "gl" for Name[gl]=) and its name. Written at configure
# time, again whenever the entry changes.
function(vorquel_desktop_action_names entry header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${entry})
  file(STRINGS ${entry} lines ENCODING UTF-8)
  set(rows "")
  set(action "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[Desktop Action ([^]]+)\\]$")
      set(action ${CMAKE_MATCH_1})
    elseif(line MATCHES "^\\[")
      set(action "")
    elseif(action AND line MATCHES "^Name(\\[([^]]+)\\])?=(.*)$")
      set(language "${CMAKE_MATCH_2}")
      set(name "${CMAKE_MATCH_3}")
      string(REPLACE "\\" "\\\\" name "${name}")
      string(REPLACE "\"" "\\\"" name "${name}")
      string(APPEND rows "    {\"${action}\", \"${language}\", \"${name}\"},\n")
    endif()
  endforeach()
  if(NOT rows)
    message(FATAL_ERROR "${entry} names no action")
  endif()
  get_filename_component(entry_name ${entry} NAME)
  file(CONFIGURE OUTPUT ${header} @ONLY CONTENT "#pragma once

// Made by CMake from the desktop entry ${entry_name}: do not edit.
struct DesktopActionName {
    const char* action;
    const char* language;  // \"\" for the default name
    const char* name;      // UTF-8
};

inline constexpr DesktopActionName kDesktopActionNames[] = {
${rows}};
")
endfunction()
