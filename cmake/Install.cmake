# `cmake --install` lays out a game that runs from its prefix: the program in bin/, what it loads in share/tarrowick
# (where it looks for it, beside bin/), and a desktop entry with its icon.
include(GNUInstallDirs)
install(TARGETS tarrowick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TARROWICK_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarrowick PATTERN ".*" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarrowick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarrowick.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
