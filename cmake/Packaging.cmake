# SPDX-License-Identifier: MIT
# "cpack -G DEB" in a build directory makes lumorra_VERSION_ARCH.deb, with
# its dependencies (Qt 6, gumbo, the C++ runtime) worked out by
# dpkg-shlibdeps from the libraries the programs link. The package is
# native (no Debian revision): it is built from this tree, not from a
# separate upstream release.
set(CPACK_PACKAGE_NAME lumorra)
set(CPACK_PACKAGE_VENDOR "The Lumorra developers")
set(CPACK_PACKAGE_CONTACT "The Lumorra developers <lumorra@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-fading text for web pages")
set(CPACK_PACKAGE_DESCRIPTION "Lumorra turns a text into web markup whose colour fades along it, one FONT
tag per character. Pick a start and an end colour and one of four fade
methods (Original Fade, Middle Fade, New Fade, Random Colors), then copy the
markup into a page. A preview shows the markup as a browser would.
The package holds the desktop program lumorra and the command-line tool
lumorra-cli.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# What Debian asks of every package: the licence in the copyright file and
# a changelog, compressed as a native package's is.
set(LUMORRA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumorra)
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > changelog.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
    VERBATIM)
add_custom_target(changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${LUMORRA_DOC_DIR})

include(CPack)
