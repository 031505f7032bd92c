# SPDX-License-Identifier: MIT
# The Debian package, made by "cpack -G DEB" in a build folder configured
# with -DCMAKE_INSTALL_PREFIX=/usr: what cmake --install puts in place, with
# the copyright file and changelog Debian asks for, stripped binaries and
# dependencies worked out by dpkg-shlibdeps.
set(VALDORA_MAINTAINER "Valdora 開発チーム <valdora@example.org>")

# The release date in the form of a Debian changelog trailer, from
# VALDORA_RELEASE_DATE (YYYY-MM-DD); the weekday by Zeller's congruence.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _date "${VALDORA_RELEASE_DATE}")
if(NOT _date)
  message(FATAL_ERROR "VALDORA_RELEASE_DATE '${VALDORA_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "1${CMAKE_MATCH_2} - 100")
math(EXPR _day "1${CMAKE_MATCH_3} - 100")
set(_z_year ${_year})
set(_z_month ${_month})
if(_month LESS 3)
  math(EXPR _z_year "${_year} - 1")
  math(EXPR _z_month "${_month} + 12")
endif()
math(EXPR _weekday "(${_day} + (13 * (${_z_month} + 1)) / 5 + ${_z_year} + ${_z_year} / 4 - ${_z_year} / 100 + ${_z_year} / 400) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
set(VALDORA_RELEASE_DATE_RFC2822 "${_weekday_name}, ${CMAKE_MATCH_3} ${_month_name} ${_year} 00:00:00 +0000")

# Documentation every install carries: the licence in Debian's copyright
# format and the changelog, compressed as Debian wants it (-n: no time stamp,
# so the package is reproducible).
set(_debian ${PROJECT_SOURCE_DIR}/packaging/debian)
configure_file(${_debian}/copyright.in ${CMAKE_BINARY_DIR}/packaging/debian/copyright @ONLY)
configure_file(${_debian}/changelog.in ${CMAKE_BINARY_DIR}/packaging/debian/changelog @ONLY)
find_program(VALDORA_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz
  COMMAND ${VALDORA_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/packaging/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(valdora_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/debian/copyright
              ${CMAKE_BINARY_DIR}/packaging/debian/changelog.gz
        DESTINATION ${VALDORA_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valdora)
set(CPACK_PACKAGE_VENDOR "Valdora 開発チーム")
set(CPACK_PACKAGE_CONTACT "${VALDORA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${VALDORA_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi against the computer with swappable thinking routines")
# CPack puts the summary in front as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Valdora is a game of Reversi (Othello) for one player against the computer,
with a Japanese interface. Choose a name, a colour and one of three levels,
then play by clicking the cells of the board; Valdora animates the stones a
move turns over, can show where a stone may be placed, and announces passes
and the result.
.
The computer's moves come from a thinking routine, a small shared library
with five C entry points that can be replaced with one of your own. The
package holds the default routine basemind, the checker
valdora-plugin-check, the contract header with its pkg-config file and
CMake package, and an example routine to start from.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VALDORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Folders 0755 and files as installed, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Refuses to package a build whose paths were laid out for another prefix.
set(VALDORA_CONFIGURED_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file(${_debian}/CPackProjectConfig.cmake.in ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
