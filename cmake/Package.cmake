# The Debian package, built by CPack from the install rules (scripts/package drives it).
#
# Its dependencies are worked out by dpkg-shlibdeps from the libraries the binaries link (Debian
# package dpkg-dev), plus the font package the window draws with, which no library names.
set(CPACK_PACKAGE_NAME jellypress)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The jellypress developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D casual games")
set(CPACK_PACKAGE_DESCRIPTION
  "A press runner, merge boards, a merge clicker and an arcade idle game,\n played with one finger in a window, or headless for scripts and bots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The jellypress developers <jellypress@localhost>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# One package of everything but the bundled font (component "fonts"): Debian has it packaged.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
include(CPack)
