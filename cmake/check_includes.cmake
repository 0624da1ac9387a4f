# Holds every quoted include of src/ and platform/ against the floors of the
# house: a folder may include itself and the folders its row names, nothing
# else. Run as a test (cmake -DROOT=<checkout> -P check_includes.cmake); it
# prints every include that breaks a rule and fails when there is one.
#
# Nothing includes program/: it is the top floor, the exe and its composition.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<checkout> -P check_includes.cmake")
endif()

# The toolkit and the other platform areas, as src/ code sees them.
set(ORVA_PLATFORM base apputil duilib player netcore)
set(ORVA_PLATFORM_NO_TOOLKIT base apputil player netcore)

# Allowed folders per folder (besides itself), top to bottom.
set(allow_program     ui frame list locallist dialogs menu treelist play library treemodel notify module app ${ORVA_PLATFORM})
set(allow_ui          frame list locallist dialogs menu treelist play library treemodel notify module app ${ORVA_PLATFORM})
set(allow_frame       list locallist dialogs menu treelist play library treemodel notify module app ${ORVA_PLATFORM})
set(allow_list        locallist dialogs menu treelist play library treemodel notify module app ${ORVA_PLATFORM})
set(allow_locallist   dialogs menu treelist play library treemodel notify module app ${ORVA_PLATFORM})
# Dialogs never reach the player, the library, the modules, the local list or
# the frame.
set(allow_dialogs     menu treelist treemodel notify app ${ORVA_PLATFORM})
# The menu and the tree list are plain controls: no videos, no player, no
# bus, no modules, nothing of the application.
set(allow_menu        treelist treemodel ${ORVA_PLATFORM})
set(allow_treelist    treemodel ${ORVA_PLATFORM})
set(allow_play        library treemodel notify module app ${ORVA_PLATFORM})
# The library uses the tree list's node model (below it), and never the
# toolkit.
set(allow_library     treemodel notify module app ${ORVA_PLATFORM_NO_TOOLKIT})
# The node model: no window, no toolkit, nothing of the shell.
set(allow_treemodel   ${ORVA_PLATFORM_NO_TOOLKIT})
set(allow_notify      module app ${ORVA_PLATFORM})
set(allow_module      app ${ORVA_PLATFORM})
set(allow_app         ${ORVA_PLATFORM})
# Platform areas never include src/.
set(allow_base        ${ORVA_PLATFORM})
set(allow_apputil     ${ORVA_PLATFORM})
set(allow_duilib      ${ORVA_PLATFORM})
set(allow_player      ${ORVA_PLATFORM})
set(allow_netcore     ${ORVA_PLATFORM})

# The floor a file of src/ or platform/ stands on: its folder.
function(orva_floor_of relative out)
  string(REGEX MATCH "^(src|platform)/([^/]+)/" _m "${relative}")
  set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The floor an include names ("library/video.h" -> library).
function(orva_floor_of_include include out)
  string(REGEX MATCH "^([^/]+)/" _m "${include}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
list(SORT files)

set(broken 0)
set(checked 0)
foreach(relative ${files})
  orva_floor_of("${relative}" floor)
  set(allowed ${allow_${floor}})
  if(NOT DEFINED allow_${floor})
    message("${relative}: folder '${floor}' has no row in the include rules (cmake/check_includes.cmake)")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  file(STRINGS ${ROOT}/${relative} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    orva_floor_of_include("${include}" target)
    math(EXPR checked "${checked} + 1")
    if(target STREQUAL floor OR target IN_LIST allowed)
      continue()
    endif()
    message("${relative}: includes \"${include}\" (${floor} may not include ${target})")
    math(EXPR broken "${broken} + 1")
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no includes found below ${ROOT}: wrong ROOT?")
endif()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the floors of the house")
endif()
message(STATUS "${checked} includes keep to the floors")
