# SPDX-License-Identifier: MIT
# "cpack -G DEB" in a build directory makes two packages:
# - lumorra-cli_VERSION_ARCH.deb, the command-line tool with its manual page
#   and shell completions: the engine only, no Qt and nothing of X, so that
#   a server without a desktop can take it;
# - lumorra_VERSION_ARCH.deb, the desktop program with its desktop entry,
#   icon, metadata and manual page (everything installed without a
#   component of its own), which recommends the tool.
# Their dependencies are worked out by dpkg-shlibdeps from the libraries the
# programs link. The packages are native (no Debian revision): they are
# built from this tree, not from a separate upstream release.
set(CPACK_PACKAGE_NAME lumorra)
set(CPACK_PACKAGE_VENDOR "The Lumorra developers")
set(CPACK_PACKAGE_CONTACT "The Lumorra developers <lumorra@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description starts with its own synopsis. CPack puts the
# summary in front of both unless it is CPack's own default, so the summary
# is that default and never shown.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
if(LUMORRA_WINDOW)
    set(CPACK_COMPONENTS_ALL Unspecified cli)
else()
    set(CPACK_COMPONENTS_ALL cli)
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SOURCE lumorra)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME lumorra)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS "lumorra-cli (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "colour-fading text for web pages
Lumorra turns a text into web markup whose colour fades along it, one FONT
tag per character. Pick a start and an end colour and one of four fade
methods (Original Fade, Middle Fade, New Fade, Random Colors), then copy the
markup into a page. A preview shows the markup as a browser would.
This package holds the desktop program lumorra; the command-line tool is
in lumorra-cli.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME lumorra-cli)
# Up to 1.0.0 the tool came in the window's package.
set(CPACK_DEBIAN_CLI_PACKAGE_BREAKS "lumorra (<< 1.1.0)")
set(CPACK_DEBIAN_CLI_PACKAGE_REPLACES "lumorra (<< 1.1.0)")
set(CPACK_DEBIAN_CLI_DESCRIPTION "colour-fading text for web pages, chat and terminals (command line)
lumorra-cli turns a text into markup whose colour fades along it: one FONT
tag per character, HTML with CSS colours, BBCode, 24-bit terminal colour or
MiniMessage. It reads files or standard input of any length in pieces and
shows markup in the terminal as a browser would. It needs no desktop
libraries, for servers and scripts; completions for bash, zsh and fish are
included.")

# What Debian asks of every package: the licence in the copyright file and
# a changelog, compressed as a native package's is.
add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > changelog.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
    VERBATIM)
add_custom_target(changelog ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumorra)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumorra-cli COMPONENT cli)

include(CPack)
