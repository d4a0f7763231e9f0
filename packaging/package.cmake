# `make package`: a Debian package of the program, built by CPack from the
# install rules. Its library dependencies come from dpkg-shlibdeps; the Qt
# plugins and fonts the program loads at run time are named here.
include(GNUInstallDirs)

set(VORQUEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vorquel)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${VORQUEL_DOC_DIR})
# Debian wants the changelog and the manual page compressed, without a time
# stamp in the gzip header.
find_program(VORQUEL_GZIP gzip REQUIRED)
set(packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
foreach(file changelog vorquel.1)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file}.in ${packaging_dir}/${file} @ONLY)
  add_custom_command(
    OUTPUT ${packaging_dir}/${file}.gz
    COMMAND ${VORQUEL_GZIP} -9 -n -c ${packaging_dir}/${file} > ${packaging_dir}/${file}.gz
    DEPENDS ${packaging_dir}/${file}
    VERBATIM)
  list(APPEND compressed ${packaging_dir}/${file}.gz)
endforeach()
add_custom_target(vorquel_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${packaging_dir}/changelog.gz DESTINATION ${VORQUEL_DOC_DIR})
install(FILES ${packaging_dir}/vorquel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorquel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VORQUEL_MAKER}")
set(CPACK_PACKAGE_CONTACT "${VORQUEL_MAKER} <developers@vorquel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stopwatch, countdown and clock on a seven-segment read-out")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorquel is a desktop timer with a Galician interface. One window shows a large\n"
    "seven-segment LED read-out and works in three modes: a stopwatch, a countdown\n"
    "set in a small dialog, and a wall clock. Times are exact to the hundredth of a\n"
    "second and never move when the system clock is changed. The window can shrink\n"
    "to a borderless strip that stays above every other window.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORQUEL_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so invisible to dpkg-shlibdeps: the X11 platform
# plugin, and the faces the labels and dialogs are laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
