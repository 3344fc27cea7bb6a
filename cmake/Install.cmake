# What `cmake --install` puts where, after the file-system hierarchy's places for a game: the
# binary in <prefix>/games, its data in <prefix>/share/games/kerbside, and what a desktop looks
# for (menu entry, icons, AppStream metadata, manual page) in the usual folders under share/.
include(GNUInstallDirs)

set(KB_INSTALL_GAMESDIR games CACHE STRING "Where the game's binary goes (relative to the prefix, or absolute)")
set(KB_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/kerbside
    CACHE STRING "Where the game's data goes (relative to the prefix, or absolute)")

# The installed game finds its data from where its binary is, so both may move together under
# another prefix (`cmake --install --prefix`, a package's staging folder).
cmake_path(ABSOLUTE_PATH KB_INSTALL_GAMESDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE kb_games_full)
cmake_path(ABSOLUTE_PATH KB_INSTALL_GAMEDATADIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE kb_data_full)
file(RELATIVE_PATH kb_data_from_binary ${kb_games_full} ${kb_data_full})
target_compile_definitions(kb_core PRIVATE KB_INSTALLED_DATA_DIR="${kb_data_from_binary}")

# The desktop knows the game by the build's package identifier: the menu entry, the icon and
# the AppStream component all bear it.
file(READ ${CMAKE_SOURCE_DIR}/data/settings/build.json kb_build_settings)
string(JSON KB_APP_ID GET "${kb_build_settings}" packageIdentifier)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/settings/build.json)

set(kb_desktop_dir ${CMAKE_BINARY_DIR}/desktop)
configure_file(packaging/kerbside.desktop.in ${kb_desktop_dir}/${KB_APP_ID}.desktop @ONLY)
configure_file(packaging/kerbside.metainfo.xml.in ${kb_desktop_dir}/${KB_APP_ID}.metainfo.xml @ONLY)
set(KB_GAMEDATA_FULL ${kb_data_full})
configure_file(packaging/kerbside.h2m.in ${kb_desktop_dir}/kerbside.h2m @ONLY)

# The icons are painted by the game itself, at every size of the hicolor theme's usual rows.
set(KB_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(kb_icons)
foreach(size ${KB_ICON_SIZES})
  set(png ${kb_desktop_dir}/icons/${size}x${size}/apps/${KB_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${kb_desktop_dir}/icons/${size}x${size}/apps
                     COMMAND kerbside paint-icon ${size} ${png}
                     DEPENDS kerbside
                     COMMENT "Painting the ${size}x${size} icon" VERBATIM)
  list(APPEND kb_icons ${png})
endforeach()

# The manual page is the game's own --help, so the two never disagree, with a word on where
# its files are.
find_program(KB_HELP2MAN help2man)
find_program(KB_GZIP gzip)
set(kb_manpage)
if(KB_HELP2MAN AND KB_GZIP)
  set(kb_manpage ${kb_desktop_dir}/kerbside.6.gz)
  add_custom_command(OUTPUT ${kb_manpage}
                     COMMAND ${KB_HELP2MAN} --no-info --section=6 "--name=drive car missions in a city and a village"
                             --include=${kb_desktop_dir}/kerbside.h2m --output=${kb_desktop_dir}/kerbside.6
                             $<TARGET_FILE:kerbside>
                     COMMAND ${KB_GZIP} -9nf ${kb_desktop_dir}/kerbside.6
                     DEPENDS kerbside ${kb_desktop_dir}/kerbside.h2m
                     COMMENT "Writing the manual page from kerbside --help" VERBATIM)
else()
  message(WARNING "help2man or gzip is missing (scripts/install-deps.sh installs them): no manual page")
endif()
add_custom_target(kb_desktop_files ALL DEPENDS ${kb_icons} ${kb_manpage})

install(TARGETS kerbside RUNTIME DESTINATION ${KB_INSTALL_GAMESDIR})
# Only what the game reads; data/tools/ writes the maps and stays with the sources.
install(FILES data/build.json DESTINATION ${KB_INSTALL_GAMEDATADIR})
install(DIRECTORY data/scenes data/templates data/settings data/remote data/demo data/samples data/builds DESTINATION ${KB_INSTALL_GAMEDATADIR})
install(FILES ${kb_desktop_dir}/${KB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kb_desktop_dir}/${KB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${kb_desktop_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(kb_manpage)
  install(FILES ${kb_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The installed game, played from a throw-away prefix far from the source tree.
if(BUILD_TESTING)
  add_test(NAME install.prefix
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_game.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${KB_APP_ID}
                   ${KB_INSTALL_GAMESDIR} ${KB_INSTALL_GAMEDATADIR})
  set_tests_properties(install.prefix PROPERTIES TIMEOUT 300)
endif()
