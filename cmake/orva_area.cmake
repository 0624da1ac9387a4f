# orva_add_area(<target> [DEPS ...])
# A static library from every .cpp file of the calling folder; src/ and
# platform/ are include roots, so code includes "library/video.h",
# "base/logging.h".
function(orva_add_area target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/platform)
  target_compile_options(${target} PRIVATE ${ORVA_WARNINGS})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  # The shell's areas call each other (frame <-> modules <-> app); the
  # linker must see the whole cycle more than once.
  set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()
