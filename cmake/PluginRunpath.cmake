# SPDX-License-Identifier: MIT
# valdora_set_plugin_runpath(<target>)
#
# Gives an executable the RUNPATH through which a bare thinking-routine name
# (basemind.so) is found: the program's own folder in the build tree and
# ../lib/valdora beside it when installed. The build tree uses the install
# RUNPATH as it is, because CMake's own build RUNPATH can end in an empty
# entry, and an empty entry makes the loader search the working directory.
# Used by the game program, the plug-in checker and the tests that stand in
# for the game.
include_guard(GLOBAL)

function(valdora_set_plugin_runpath target)
  if(DEFINED VALDORA_PLUGIN_INSTALL_DIR)
    set(plugin_dir "${VALDORA_PLUGIN_INSTALL_DIR}")
  else()
    set(plugin_dir lib/valdora)
  endif()
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN:$ORIGIN/../${plugin_dir}"
    INSTALL_RPATH_USE_LINK_PATH OFF)
  # RUNPATH (searched after LD_LIBRARY_PATH), not the older RPATH.
  target_link_options(${target} PRIVATE "LINKER:--enable-new-dtags")
endfunction()
