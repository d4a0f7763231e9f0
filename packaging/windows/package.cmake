# `make windows-package`: the Windows program deployed with what it needs from
# Qt and MinGW (scripts/deploy-windows.sh) and the licences of all of it
# (licenses.py), as a zip to unpack anywhere and as a per-user installer made
# with NSIS, both in the build folder:
#   Vorquel-VERSION-windows-x64.zip, Vorquel-VERSION-windows-x64-setup.exe
# For a Windows build that has the `vorquel` target with its resources
# (src/program/data/windows/windows_resources.cmake), and its console companion
# `vorquel_console` where there is one. VORQUEL_WINDOWS_MODULES names DLLs the
# program loads by name, shipped beside it.
set(here ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(vorquel_root ${here}/../.. ABSOLUTE)
include(${vorquel_root}/src/program/data/windows/windows_resources.cmake)

find_package(Qt6 QUIET COMPONENTS Core)
if(QT6_INSTALL_PREFIX)
  set(qt_prefix ${QT6_INSTALL_PREFIX})
else()
  set(qt_prefix none)  # a program without Qt: nothing is taken from there
endif()

# The licences of what a deployed folder holds, into its licenses/ folder:
# `${VORQUEL_PYTHON3} ${here}/licenses.py FOLDER ${licenses_options}`.
find_program(VORQUEL_PYTHON3 python3 REQUIRED)
# What ships beside vorquel.exe of the program's own.
set(beside ${VORQUEL_WINDOWS_MODULES})
set(own_files $<TARGET_FILE_NAME:vorquel>)
foreach(module IN LISTS VORQUEL_WINDOWS_MODULES)
  get_filename_component(name ${module} NAME)
  list(APPEND own_files ${name})
endforeach()
if(TARGET vorquel_console)
  list(APPEND beside $<TARGET_FILE:vorquel_console>)
  list(APPEND own_files $<TARGET_FILE_NAME:vorquel_console>)
  set(beside_targets vorquel_console)
endif()
set(licenses_options --qt ${qt_prefix} --own ${own_files} --license ${vorquel_root}/LICENSE
  --qt-script ${vorquel_root}/scripts/build-qt-windows.sh --table ${here}/qt_attributions.txt
  --version ${PROJECT_VERSION} --maker ${VORQUEL_MAKER} --home-page ${VORQUEL_HOME_PAGE})
set(licenses_depends ${here}/licenses.py ${here}/qt_attributions.txt ${vorquel_root}/LICENSE
  ${vorquel_root}/scripts/build-qt-windows.sh)

# The program deployed as it is shipped, for the Wine scenarios: deployed/Vorquel.
add_custom_target(windows_deployed
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/deployed
  COMMAND bash ${vorquel_root}/scripts/deploy-windows.sh
    $<TARGET_FILE:vorquel> ${qt_prefix} ${CMAKE_BINARY_DIR}/deployed/Vorquel ${beside}
  COMMAND ${VORQUEL_PYTHON3} ${here}/licenses.py ${CMAKE_BINARY_DIR}/deployed/Vorquel ${licenses_options}
  DEPENDS vorquel ${beside_targets} ${beside} ${vorquel_root}/scripts/deploy-windows.sh ${licenses_depends}
  COMMENT "Deploying the Windows program into deployed/Vorquel"
  VERBATIM)

find_program(VORQUEL_ZIP zip)
find_program(VORQUEL_MAKENSIS makensis)
if(NOT VORQUEL_ZIP OR NOT VORQUEL_MAKENSIS)
  message(STATUS "No zip or makensis: no windows_package (scripts/install-tool-deps.sh windows-package)")
  return()
endif()

set(VORQUEL_WINDOWS_PACKAGE_NAME Vorquel-${PROJECT_VERSION}-windows-x64)
set(VORQUEL_WINDOWS_STAGE ${CMAKE_BINARY_DIR}/windows-package)
set(VORQUEL_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${VORQUEL_WINDOWS_PACKAGE_NAME}.zip)
set(VORQUEL_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/${VORQUEL_WINDOWS_PACKAGE_NAME}-setup.exe)
set(stage ${VORQUEL_WINDOWS_STAGE})
set(nsis_dir ${CMAKE_BINARY_DIR}/packaging/windows)

string(SUBSTRING ${VORQUEL_RELEASE_DATE} 0 4 year)
vorquel_four_part_version("." version_dots)
# Notepad of older Windows shows a file of bare line feeds on one line.
configure_file(${here}/README.txt.in ${nsis_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${here}/vorquel.nsi.in ${nsis_dir}/vorquel.nsi @ONLY)

# The installer's helpers (end_running.cpp, start_menu_entry.cpp), which it
# runs from its temporary folder: linked whole, they need no DLL.
set(helpers ${nsis_dir}/helpers)
foreach(helper IN ITEMS end_running start_menu_entry)
  string(REPLACE "_" "-" name ${helper})
  add_executable(vorquel_${helper} ${here}/${helper}.cpp)
  set_target_properties(vorquel_${helper} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${helpers})
  target_compile_definitions(vorquel_${helper} PRIVATE UNICODE _UNICODE)
  target_link_options(vorquel_${helper} PRIVATE -static)
  # The system room's header-only wrappers (COM, handles).
  target_include_directories(vorquel_${helper} PRIVATE ${vorquel_root}/src/platform/system)
  target_link_libraries(vorquel_${helper} PRIVATE shell32)
endforeach()
target_link_libraries(vorquel_start_menu_entry PRIVATE ole32 uuid)

add_custom_command(OUTPUT ${VORQUEL_WINDOWS_ZIP} ${VORQUEL_WINDOWS_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${VORQUEL_WINDOWS_ZIP} ${VORQUEL_WINDOWS_INSTALLER}
  COMMAND bash ${vorquel_root}/scripts/deploy-windows.sh
    $<TARGET_FILE:vorquel> ${qt_prefix} ${stage}/Vorquel ${beside}
  COMMAND ${VORQUEL_PYTHON3} ${here}/licenses.py ${stage}/Vorquel ${licenses_options}
  COMMAND ${CMAKE_COMMAND} -E copy ${nsis_dir}/README.txt ${stage}/Vorquel/README.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${VORQUEL_ZIP} -q -r -9 -X ${VORQUEL_WINDOWS_ZIP} Vorquel
  COMMAND bash ${here}/nsis_file_lists.sh ${stage}/Vorquel ${nsis_dir}/files.nsh
  COMMAND ${VORQUEL_MAKENSIS} -V2 -DICON=$<TARGET_PROPERTY:vorquel,VORQUEL_WINDOWS_ICON>
    -DLICENSE=${stage}/Vorquel/licenses/Vorquel/LICENSE.txt -DHELPERS=${helpers}
    -DOUTFILE=${VORQUEL_WINDOWS_INSTALLER} ${nsis_dir}/vorquel.nsi
  DEPENDS vorquel ${beside_targets} ${beside} ${nsis_dir}/README.txt ${nsis_dir}/vorquel.nsi
    vorquel_end_running vorquel_start_menu_entry
    ${here}/nsis_file_lists.sh ${vorquel_root}/scripts/deploy-windows.sh ${licenses_depends}
  COMMENT "Deploying the Windows program and packing ${VORQUEL_WINDOWS_PACKAGE_NAME}.zip and -setup.exe"
  VERBATIM)
add_custom_target(windows_package DEPENDS ${VORQUEL_WINDOWS_ZIP} ${VORQUEL_WINDOWS_INSTALLER})
