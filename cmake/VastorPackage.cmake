# The Debian package, made by CPack from the install rules (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vastor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VASTOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the data files of a classic martial-arts RPG and its mods")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed binaries are stripped: the package carries no debug information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VASTOR_MAINTAINER}")
# A tool for game data, not a game itself.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vastor.example.org/")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vastor edits the data files of a classic isometric martial-arts role-playing
game and of the mods built on it: record tables, event scripts and dialogue,
RLE8 picture groups with their palette, PNG packs, scene, world and battle
maps and battle definitions. One Vastor.ini describes each mod's file layout.
.
The command-line tool vastor-cli renders, exports, imports and checks the
same files without a window.")
# The libraries the binaries link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugin is loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# "导出Excel" / "导入Excel" go through LibreOffice Calc.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-calc | libreoffice-calc-nogui")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
