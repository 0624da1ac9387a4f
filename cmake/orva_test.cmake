# orva_add_test(<name> SOURCES ... LIBS ... [SERIAL] [SCREEN] [TIMEOUT s])
# One GoogleTest executable per area; each case becomes a ctest test,
# listed at test time by running the executable under Wine.
# SCREEN (implied by linking the test window kit): the tests open windows on
# the shared display and drive the one cursor, so they take the display one
# at a time; tests without windows still run beside them.
function(orva_add_test name)
  cmake_parse_arguments(T "SERIAL;SCREEN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ORVA_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${T_TIMEOUT} LABELS ${name})
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  elseif(T_SCREEN OR "orva_test_window" IN_LIST T_LIBS)
    list(APPEND props RESOURCE_LOCK screen)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${ORVA_OUTPUT_DIR}
    PROPERTIES ${props})
endfunction()
