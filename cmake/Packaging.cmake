# The Debian package: both programs, the menu entry, the icons and the examples. The libraries it
# needs are found from the programs themselves (dpkg-shlibdeps); Qt's window-system plugins and a font
# with Cyrillic letters are named by hand, as no program links them directly.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME algorithm5)
set(CPACK_PACKAGE_VENDOR "Algorithm 5 developers")
set(CPACK_PACKAGE_CONTACT "Algorithm 5 developers <algorithm5@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Planning the processing of a batch of parts on machines (Gantt chart)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Алгоритм 5 plans the order in which up to ten parts go through up to\n\
ten machines, shows the schedule as a Gantt chart, and comes with a command-line companion.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
