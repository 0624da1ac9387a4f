# Third-party code, each piece exposed to the cross compiler on its own.

# Boost headers only: the mingw compiler does not search /usr/include, and
# must not see the rest of it, so a directory holds just a link to boost/.
set(ORVA_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
if(NOT EXISTS /usr/include/boost/regex.hpp)
  message(FATAL_ERROR "Boost headers missing: run scripts/setup.sh")
endif()
file(MAKE_DIRECTORY ${ORVA_BOOST_INCLUDE})
file(CREATE_LINK /usr/include/boost ${ORVA_BOOST_INCLUDE}/boost SYMBOLIC)
add_library(orva_boost INTERFACE)
target_include_directories(orva_boost SYSTEM INTERFACE ${ORVA_BOOST_INCLUDE})

# pugixml 1.13 from Debian's source package (scripts/fetch-pugixml.sh).
set(ORVA_PUGIXML_DIR ${CMAKE_SOURCE_DIR}/third_party/pugixml)
if(NOT EXISTS ${ORVA_PUGIXML_DIR}/src/pugixml.cpp)
  message(FATAL_ERROR "pugixml source missing: run scripts/setup.sh")
endif()
add_library(pugixml STATIC ${ORVA_PUGIXML_DIR}/src/pugixml.cpp)
# Compact nodes: a library's document has six attributes per entry, and the
# full-size records took more room than the texts themselves.
target_compile_definitions(pugixml PUBLIC PUGIXML_WCHAR_MODE PUGIXML_COMPACT)
target_include_directories(pugixml SYSTEM PUBLIC ${ORVA_PUGIXML_DIR}/src)

# GoogleTest from Debian's source copy.
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
