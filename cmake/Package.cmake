# The Debian package: `cpack -G DEB` in a build folder configured with the prefix /usr
# (scripts/package does both). It holds what cmake/Install.cmake installs, plus the copyright
# and changelog that every Debian package carries.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(kb_changelog ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${kb_changelog}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/desktop/changelog
                   COMMAND ${KB_GZIP} -9nf ${CMAKE_BINARY_DIR}/desktop/changelog
                   DEPENDS packaging/changelog VERBATIM)
add_custom_target(kb_changelog ALL DEPENDS ${kb_changelog})
install(FILES ${kb_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerbside)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "kerbside maintainers <maintainers@kerbside.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car-driving missions game")
# The long description, as dpkg shows it: CPack indents the lines and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION "Pick a car in the showroom, pick one of thirty levels in a city or a village,
and drive its mission: park in a marked bay, pass checkpoints, reach the end
zone in time, pick up and drop passengers, or tail a computer car.

Between levels the game may show ads; at every start it fetches its
configuration and its promotion file from the publisher.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from what the binary links (dpkg-shlibdeps); the rest the game opens by
# name, which shlibdeps cannot see: its font, the GL library SDL loads for the window (which
# brings Mesa's drivers), the libraries opened when first used (libcurl, SDL_mixer, libnotify),
# and xdg-open for the store and social links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libgl1, libcurl4 (>= 7.16.2), libsdl2-mixer-2.0-0 (>= 2.6.0), libnotify4 (>= 0.7.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
