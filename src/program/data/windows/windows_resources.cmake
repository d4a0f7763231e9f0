# The Windows programs' resources: the icon, packed at build time from the PNG
# icons the desktop entry uses, the manifest (vorquel.manifest.in) and the
# version information (vorquel.rc.in). CMake compiles the .rc with windres.
#
#   vorquel_add_windows_resources(TARGET PICTURE.png...)
#
# after the target's OUTPUT_NAME and SUFFIX are set, which name the file in its
# version information.
#
# Sets the target's property VORQUEL_WINDOWS_ICON to the .ico, which the
# installer shows too.

# The project's version as Windows' version resources want it: four numbers,
# joined by SEPARATOR.
function(vorquel_four_part_version separator out)
  set(numbers)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND numbers 0)
    else()
      list(APPEND numbers ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN numbers "${separator}" version)
  set(${out} ${version} PARENT_SCOPE)
endfunction()

function(vorquel_add_windows_resources target)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(pictures)
  foreach(picture IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH picture BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE picture)
    list(APPEND pictures ${picture})
  endforeach()
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
  add_custom_command(OUTPUT ${ico}
    COMMAND bash ${here}/make_ico.sh ${ico} ${pictures}
    DEPENDS ${here}/make_ico.sh ${pictures}
    COMMENT "Packing the program's icons into ${target}.ico"
    VERBATIM)

  vorquel_four_part_version("," version_commas)
  vorquel_four_part_version("." version_dots)
  string(SUBSTRING ${VORQUEL_RELEASE_DATE} 0 4 year)
  set(description "Vorquel: cronómetro, conta atrás e reloxo")
  # The file's own name, as the target gives it (vorquel.exe, vorquel.com).
  get_target_property(internal_name ${target} OUTPUT_NAME)
  if(NOT internal_name)
    set(internal_name ${target})
  endif()
  get_target_property(suffix ${target} SUFFIX)
  if(NOT suffix)
    set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
  endif()
  string(TOUPPER ${internal_name}${suffix} original_filename)
  string(REPLACE "." "_" manifest_name ${internal_name}${suffix})
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${here}/vorquel.manifest.in ${manifest} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${here}/vorquel.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ico};${manifest}")
  target_sources(${target} PRIVATE ${rc} ${ico})
  set_target_properties(${target} PROPERTIES VORQUEL_WINDOWS_ICON ${ico})
endfunction()
