# System DLLs that are not KnownDLLs are linked delay-loaded: the loader then
# resolves none of them before the program's entry has limited the DLL
# search to the system folder (SetDefaultDllDirectories), so a copy of one
# planted beside the program is never loaded. Link orva_delay_<name> where
# <name> would be named.
#
# The delay-load import libraries are made here from the toolchain's own
# import libraries: every function they name, so code may call any of them.
find_program(ORVA_DLLTOOL x86_64-w64-mingw32-dlltool REQUIRED)
set(_delay_dir ${CMAKE_BINARY_DIR}/delay_load)
file(MAKE_DIRECTORY ${_delay_dir})
foreach(_dll bcrypt comctl32 gdiplus msimg32 version d3d11 mfplat winmm oleacc)
  find_library(_import_lib_${_dll} NAMES lib${_dll}.a NO_CACHE REQUIRED)
  set(_def ${_delay_dir}/${_dll}.def)
  set(_lib ${_delay_dir}/lib${_dll}_delay.a)
  if(NOT EXISTS ${_lib} OR ${_import_lib_${_dll}} IS_NEWER_THAN ${_lib})
    execute_process(COMMAND ${CMAKE_NM} ${_import_lib_${_dll}} OUTPUT_VARIABLE _symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "__imp_[A-Za-z0-9_@?]+" _imports "${_symbols}")
    list(REMOVE_DUPLICATES _imports)
    list(TRANSFORM _imports REPLACE "^__imp_" "")
    list(JOIN _imports "\n  " _exports)
    file(WRITE ${_def} "LIBRARY ${_dll}.dll\nEXPORTS\n  ${_exports}\n")
    execute_process(COMMAND ${ORVA_DLLTOOL} --def ${_def} --dllname ${_dll}.dll --output-delaylib ${_lib}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_library(orva_delay_${_dll} STATIC IMPORTED GLOBAL)
  set_target_properties(orva_delay_${_dll} PROPERTIES IMPORTED_LOCATION ${_lib})
endforeach()
