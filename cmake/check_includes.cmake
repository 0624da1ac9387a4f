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
set(allow_program     ui frame list locallist dialogs menu treelist play library notify module app ${ORVA_PLATFORM})
set(allow_ui          frame list locallist dialogs menu treelist play library notify module app ${ORVA_PLATFORM})
set(allow_frame       list locallist dialogs menu treelist play library notify module app ${ORVA_PLATFORM})
set(allow_list        locallist dialogs menu treelist play library notify module app ${ORVA_PLATFORM})
set(allow_locallist   dialogs menu treelist play library notify module app ${ORVA_PLATFORM})
# Dialogs never reach the player, the library, the modules, the local list or
# the frame.
set(allow_dialogs     menu treelist notify app ${ORVA_PLATFORM})
# The menu and the tree list are plain controls: no videos, no player, no
# bus, no modules, nothing of the application.
set(allow_menu        treelist ${ORVA_PLATFORM})
set(allow_treelist    ${ORVA_PLATFORM})
set(allow_play        library notify module app ${ORVA_PLATFORM})
# The library uses the tree list's node model only, and never the toolkit.
set(allow_library     treelist_nodes notify module app ${ORVA_PLATFORM_NO_TOOLKIT})
set(allow_notify      module app ${ORVA_PLATFORM})
set(allow_module      app ${ORVA_PLATFORM})
set(allow_app         ${ORVA_PLATFORM})
# Platform areas never include src/.
set(allow_base        ${ORVA_PLATFORM})
set(allow_apputil     ${ORVA_PLATFORM})
set(allow_duilib      ${ORVA_PLATFORM})
set(allow_player      ${ORVA_PLATFORM})
set(allow_netcore     ${ORVA_PLATFORM})

# The tree list's node model: what the library may include of treelist/,
# and which itself includes no toolkit.
set(ORVA_TREELIST_NODES tree_list_nodes ref_object)

# The floor of a file in folder: treelist/ holds two floors.
function(orva_floor folder path out)
  get_filename_component(stem "${path}" NAME_WE)
  if(folder STREQUAL "treelist" AND stem IN_LIST ORVA_TREELIST_NODES)
    set(folder treelist_nodes)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The floor a file of src/ or platform/ stands on.
function(orva_floor_of relative out)
  string(REGEX MATCH "^(src|platform)/([^/]+)/" _m "${relative}")
  orva_floor("${CMAKE_MATCH_2}" "${relative}" floor)
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

# The floor an include names ("library/video.h" -> library).
function(orva_floor_of_include include out)
  string(REGEX MATCH "^([^/]+)/" _m "${include}")
  orva_floor("${CMAKE_MATCH_1}" "${include}" floor)
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
list(SORT files)

set(broken 0)
set(checked 0)
foreach(relative ${files})
  orva_floor_of("${relative}" floor)
  set(allowed ${allow_${floor}})
  # The node model is part of treelist/ but uses no toolkit and nothing of
  # the rest of treelist/.
  if(floor STREQUAL "treelist_nodes")
    set(allowed ${allow_treelist})
    list(REMOVE_ITEM allowed duilib)
  endif()
  # Whoever may use the tree list may use its node model.
  if("treelist" IN_LIST allowed OR floor STREQUAL "treelist")
    list(APPEND allowed treelist_nodes)
  endif()
  if(NOT DEFINED allow_${floor} AND NOT floor STREQUAL "treelist_nodes")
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
