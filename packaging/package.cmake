# Installation and the Debian package: the two programs, their manual pages, the guide,
# and, where the window front end is built, the desktop entry and its icon.
include(GNUInstallDirs)

install(TARGETS q4 q4-teacher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules (the PNG writer, and the window where it is built) go where q4 looks for
# them: ../lib/q4/ from its folder.
install(TARGETS q4-png LIBRARY DESTINATION lib/q4)
if(TARGET q4-window)
  install(TARGETS q4-window LIBRARY DESTINATION lib/q4)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME q4)

# Debian installs manual pages compressed, without a time stamp in the gzip header, so
# that two builds of the same sources give the same package.
find_program(Q4_GZIP gzip REQUIRED)
set(Q4_MAN_DIR ${PROJECT_BINARY_DIR}/documents)
set(Q4_MAN_PAGES)
foreach(page q4.1 q4-teacher.1)
  add_custom_command(
    OUTPUT ${Q4_MAN_DIR}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/man/${page} ${Q4_MAN_DIR}/${page}
    COMMAND ${Q4_GZIP} -9nf ${Q4_MAN_DIR}/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
    VERBATIM)
  list(APPEND Q4_MAN_PAGES ${Q4_MAN_DIR}/${page}.gz)
endforeach()
# The changelog names the package's maintainer, which a department may set for its own.
set(Q4_PACKAGE_MAINTAINER "q4 developers <q4@example.org>" CACHE STRING
    "Maintainer field of the Debian package and its changelog")
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog.txt
               @ONLY)
set(Q4_CHANGELOG ${Q4_MAN_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${Q4_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/changelog.txt ${Q4_MAN_DIR}/changelog
  COMMAND ${Q4_GZIP} -9nf ${Q4_MAN_DIR}/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/changelog.txt
  VERBATIM)
add_custom_target(q4_documents ALL DEPENDS ${Q4_MAN_PAGES} ${Q4_CHANGELOG})
# The programs' targets pull the documents in, so that building just q4 (as the tests
# do) leaves everything the package needs.
add_dependencies(q4 q4_documents)

install(FILES ${Q4_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${Q4_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.png" PATTERN "*.svg" PATTERN "man" EXCLUDE PATTERN "tools" EXCLUDE)

# The menu entry starts the window, so it comes only with a q4 that has one.
if(TARGET q4window)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/q4.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/q4.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 48 128)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/q4-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME q4.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME q4)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${Q4_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step-by-step checker of the statics coursework task Q-4")
# The long description, in lines that fit the 80 columns of a package listing (no double
# quotes or semicolons: CPack would take them for CMake syntax).
set(CPACK_PACKAGE_DESCRIPTION
    "q4 walks a student of statics through his paper solution of the coursework
task Q-4, a plane frame of three rigid bodies with two one-sided constraints in
30 variants, and checks every step: the bodies chosen, the free-body diagrams,
the nine equations of equilibrium and their solution. It runs in a window, in a
terminal or from a script of typed lines, and writes a protocol of the run.

q4-teacher gives the instructor the variant book, the answer key, the group
file with its completion codes, and the assignment sheets to print.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps; lp is only one way to print.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Packed relative relocations need the C library that reads them (2.36), which
# dpkg-shlibdeps does not tell from the version the program asks for.
if(Q4_HAVE_PACKED_RELOCS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()
# The sheets need a font with the Cyrillic letters, found by fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A source package leaves out the build folders and the repository.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")
include(CPack)
