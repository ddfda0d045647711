# The manual page, the package's documentation and the Debian package (cpack
# -G DEB in a release build).

include(GNUInstallDirs)

set(TT_PACKAGE turnip-trek)
set(TT_MAINTAINER "The Turnip Trek 2 developers <turnip-trek@users.noreply.github.com>")
# Debian's place for a package's documentation, named after the package.
set(TT_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${TT_PACKAGE})

# The program stripped as Debian strips programs (dh_strip): the compiler's
# notes in .comment and .note go too.
foreach(program turnip-trek turnip-trek-server)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TT_INSTALL_GAMESDIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  ")
endforeach()

# Debian ships manual pages, changelogs and longer documents compressed; -n
# keeps the archive the same from one build to the next.
find_program(TT_GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/docs/turnip-trek.6 ${CMAKE_BINARY_DIR}/turnip-trek.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/turnip-trek.6.gz
  COMMAND ${TT_GZIP} -9nkf ${CMAKE_BINARY_DIR}/turnip-trek.6
  DEPENDS ${CMAKE_BINARY_DIR}/turnip-trek.6 ${CMAKE_SOURCE_DIR}/docs/turnip-trek.6
  COMMENT "Compressing the manual page")
configure_file(${CMAKE_SOURCE_DIR}/docs/turnip-trek-server.6 ${CMAKE_BINARY_DIR}/turnip-trek-server.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/turnip-trek-server.6.gz
  COMMAND ${TT_GZIP} -9nkf ${CMAKE_BINARY_DIR}/turnip-trek-server.6
  DEPENDS ${CMAKE_BINARY_DIR}/turnip-trek-server.6 ${CMAKE_SOURCE_DIR}/docs/turnip-trek-server.6
  COMMENT "Compressing the room server's manual page")
add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/turnip-trek.6.gz
  ${CMAKE_BINARY_DIR}/turnip-trek-server.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/turnip-trek.6.gz ${CMAKE_BINARY_DIR}/turnip-trek-server.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The room server as a service, stopped until the administrator enables it.
# Debian 12 keeps units in /lib.
install(FILES ${CMAKE_SOURCE_DIR}/tools/packaging/turnip-trek-server.service
  DESTINATION /lib/systemd/system)
# The browser page, which the room server serves, when a built one is named
# (./test.sh builds it first and names build-web/web).
set(TT_INSTALL_PAGE_FROM "" CACHE PATH "A built browser page to install with the room server")
if(TT_INSTALL_PAGE_FROM)
  set(TT_PAGE_INSTALL ${CMAKE_INSTALL_DATADIR}/turnip-trek/web)
  include(${CMAKE_SOURCE_DIR}/cmake/page_fonts.cmake)
  set(font_patterns)
  foreach(font IN LISTS TT_FONT_FILES)
    get_filename_component(name ${font} NAME)
    list(APPEND font_patterns PATTERN ${name} EXCLUDE)
    # The package depends on the fonts' packages: a link, not a second copy.
    # Relative, as Debian wants a link inside /usr.
    install(CODE "set(fonts \"\${CMAKE_INSTALL_PREFIX}/${TT_PAGE_INSTALL}/fonts\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
      file(RELATIVE_PATH target \"\${fonts}\" ${font})
      file(CREATE_LINK \${target} \"\$ENV{DESTDIR}\${fonts}/${name}\" SYMBOLIC)")
  endforeach()
  install(DIRECTORY ${TT_INSTALL_PAGE_FROM}/ DESTINATION ${TT_PAGE_INSTALL} ${font_patterns})
endif()
# lintian's overrides, the page's only with the page: an override nothing
# needs is a remark of its own.
file(READ ${CMAKE_SOURCE_DIR}/tools/packaging/lintian-overrides TT_OVERRIDES)
if(TT_INSTALL_PAGE_FROM)
  file(READ ${CMAKE_SOURCE_DIR}/tools/packaging/lintian-overrides-page TT_PAGE_OVERRIDES)
  string(APPEND TT_OVERRIDES "${TT_PAGE_OVERRIDES}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lintian-overrides CONTENT "${TT_OVERRIDES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/packaging/lintian-overrides ${CMAKE_SOURCE_DIR}/tools/packaging/lintian-overrides-page)
install(FILES ${CMAKE_BINARY_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${TT_PACKAGE})

# /usr/share/doc/turnip-trek: the copyright file (the licences of everything
# installed, in Debian's machine-readable format), the changelog of a native
# package made from CHANGELOG.md, and the README.
set(TT_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${TT_DOC_BUILD}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_DOC_BUILD}
  COMMAND ${Python3_EXECUTABLE} ${TT_CHANGELOG_TOOL} ${CMAKE_SOURCE_DIR}/CHANGELOG.md debian
    --package ${TT_PACKAGE} --maintainer ${TT_MAINTAINER} --version ${PROJECT_VERSION}
    --output ${TT_DOC_BUILD}/changelog
  COMMAND ${TT_GZIP} -9nf ${TT_DOC_BUILD}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${TT_CHANGELOG_TOOL}
  COMMENT "Making the Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_command(OUTPUT ${TT_DOC_BUILD}/README.md.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${TT_DOC_BUILD}/README.md
  COMMAND ${TT_GZIP} -9nf ${TT_DOC_BUILD}/README.md
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Compressing the README"
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${TT_DOC_BUILD}/changelog.gz ${TT_DOC_BUILD}/README.md.gz)
install(FILES ${CMAKE_SOURCE_DIR}/tools/packaging/copyright
  ${TT_DOC_BUILD}/changelog.gz ${TT_DOC_BUILD}/README.md.gz
  DESTINATION ${TT_DOCDIR})
# What installs with the program is made with it, so that a build of the
# program alone can be packaged.
add_dependencies(turnip-trek manual_page package_docs)
add_dependencies(turnip-trek-server manual_page)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Turnip Trek 2 developers")
set(CPACK_PACKAGE_CONTACT ${TT_MAINTAINER})
# The project's own work is under the MIT licence; the copyright file above
# says so for each installed file, as Debian wants.
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small platform game: pick a hero, pull vegetables, ride the enemy")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick one of six characters and press GO!. On the play field your hero walks,\n"
  "jumps, climbs the ladder and the vine, pulls vegetables out of the ground and\n"
  "throws them, lands on the enemy and rides it, lifts it and throws it, and\n"
  "loses an energy marker at each touch of it.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TT_HOMEPAGE})
# The shared libraries are worked out from the program; the fonts it draws
# its text in and Qt's window-system plugins (X11's, and Wayland's for a
# desktop with no X server) are loaded at run time, so no library tells of
# them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-dancingscript, fonts-wine")
include(CPack)
