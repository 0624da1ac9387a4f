# orva_add_library(<target> SOURCES ... [DEPS ...])
# A static library of the calling folder from an explicit file list. Code of
# src/ includes "library/video.h" and "base/logging.h": src/ and platform/
# are its include roots. Code of platform/ sees only platform/: it never
# includes anything of src/.
function(orva_add_library target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  file(RELATIVE_PATH _where ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(_where MATCHES "^platform/")
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/platform)
  else()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/platform)
  endif()
  target_compile_options(${target} PRIVATE ${ORVA_WARNINGS})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
endfunction()

# orva_add_area(<target> [DEPS ...])
# The same from every .cpp file of the calling folder.
function(orva_add_area target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  orva_add_library(${target} SOURCES ${_sources} DEPS ${A_DEPS})
endfunction()
