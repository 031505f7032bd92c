# SPDX-License-Identifier: MIT
# -DVALDORA_DEBIAN_BUILD_FLAGS=ON compiles and links with Debian's own flags
# (dpkg-buildflags with every hardening feature: stack protector, fortified
# functions, read-only relocations, immediate binding), the way Debian builds
# its packages. For the build folder the Debian package is made from.
option(VALDORA_DEBIAN_BUILD_FLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)" OFF)
if(VALDORA_DEBIAN_BUILD_FLAGS)
  find_program(VALDORA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    # From the source folder: the file-prefix map then strips it from the
    # debugging information.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VALDORA_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_C_FLAGS " ${debian_CFLAGS} ${debian_CPPFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${debian_CXXFLAGS} ${debian_CPPFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${debian_LDFLAGS}")
  endforeach()
endif()
