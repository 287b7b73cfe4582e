# Where `cmake --install` (and so the Debian package) puts the programs, their
# shipped data, the desktop integration files, the man pages and the docs.
# The programs look for their data beside themselves first (the build tree,
# a portable copy), then in ../share/vastor (an installed program).
include(GNUInstallDirs)

set(VASTOR_APP_ID "org.vastor.Vastor" CACHE STRING "Desktop entry and AppStream id")
# The file associations of an installed program name its installed entry.
target_compile_definitions(vastor_update PRIVATE VASTOR_APP_ID="${VASTOR_APP_ID}")
set(VASTOR_MAINTAINER "The Vastor developers <vastor@example.org>" CACHE STRING "Package maintainer")
set(VASTOR_RELEASE_DATE "2026-12-13")
set(VASTOR_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 00:00:00 +0000")

set(vastor_dist ${PROJECT_SOURCE_DIR}/dist)
set(vastor_generated ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${vastor_generated})

install(TARGETS vastor vastor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lua.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/vastor)

install(FILES ${vastor_dist}/desktop-entry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${VASTOR_APP_ID}.desktop)
install(FILES ${vastor_dist}/mime-types.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vastor.xml)
configure_file(${vastor_dist}/metainfo.xml.in ${vastor_generated}/${VASTOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${vastor_generated}/${VASTOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${vastor_dist}/vastor-cli.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME vastor-cli)

# Every size of the program's icon in the resources.
file(GLOB vastor_icons ${PROJECT_SOURCE_DIR}/src/gui/resources/icon-*.png)
foreach(icon ${vastor_icons})
  string(REGEX REPLACE ".*icon-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vastor.png)
endforeach()

# The file types' icons, numbered as the association dialog numbers them
# (1 .grp, 2 .idx, 3 .pic, 5 .imz; 4 is the play script, a system text type),
# under the names the MIME definitions give.
set(vastor_type_icons 1 grp 2 idx 3 pic 5 imz)
while(vastor_type_icons)
  list(POP_FRONT vastor_type_icons number extension)
  file(GLOB sized ${PROJECT_SOURCE_DIR}/src/gui/resources/type${number}-*.png)
  foreach(icon ${sized})
    string(REGEX REPLACE ".*type[0-9]-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
            RENAME application-x-vastor-${extension}.png)
  endforeach()
endwhile()

# The man pages are made from the programs' own --help and --version, so they
# say what the programs do; compressed, as the man directories hold them.
find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(vastor_manuals)
set(vastor_manual_vastor "edit the data files of a classic isometric martial-arts RPG and its mods")
set(vastor_manual_vastor-cli "work on the game files of a Vastor.ini from the command line")
if(HELP2MAN_PROGRAM)
  foreach(program vastor vastor-cli)
    set(page ${vastor_generated}/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN_PROGRAM} --no-info --no-discard-stderr --section 1
              --name "${vastor_manual_${program}}" --output ${page} $<TARGET_FILE:${program}>
      # help2man makes the headings it does not know ("Verbs:", "Exit status:")
      # subsections; they are sections of their own.
      COMMAND sed -i -E "s/^\\.SS \"([^\"]*):\"$/.SH \"\\U\\1\"/" ${page}
      COMMAND ${GZIP_PROGRAM} -9nf ${page}
      DEPENDS ${program}
      VERBATIM)
    list(APPEND vastor_manuals ${page}.gz)
  endforeach()
  install(FILES ${vastor_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no man pages (scripts/setup.sh installs it)")
endif()

configure_file(${vastor_dist}/changelog.in ${vastor_generated}/changelog @ONLY)
add_custom_command(OUTPUT ${vastor_generated}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${vastor_generated}/changelog
  DEPENDS ${vastor_generated}/changelog
  VERBATIM)
install(FILES ${vastor_dist}/copyright ${vastor_generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vastor)
# lua.txt is UTF-16LE with a byte-order mark on purpose: the import reads it so
# on every system code page.
install(FILES ${vastor_dist}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vastor)

add_custom_target(vastor_install_files ALL DEPENDS ${vastor_manuals} ${vastor_generated}/changelog.gz)
