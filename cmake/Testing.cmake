# GoogleTest for both builds, and pellorin_add_test() for every test program.
include(GoogleTest)

if(WIN32)
    # Debian ships GoogleTest as source; build it with the cross compiler.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()

add_library(pellorin_test_main STATIC "${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp")
target_link_libraries(pellorin_test_main PUBLIC GTest::gtest GTest::gmock)
target_include_directories(pellorin_test_main PUBLIC "${PROJECT_SOURCE_DIR}")

set_property(GLOBAL PROPERTY PELLORIN_TEST_PROGRAMS "")

# pellorin_add_test(<name> SOURCES ... [LIBRARIES ...] [RESOURCE_LOCK lock] [TIMEOUT s])
# Cases are discovered when the tests run, so building never needs Wine.
function(pellorin_add_test name)
    cmake_parse_arguments(arg "" "RESOURCE_LOCK;TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE pellorin_test_main ${arg_LIBRARIES})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    set(properties TIMEOUT ${arg_TIMEOUT})
    if(arg_RESOURCE_LOCK)
        list(APPEND properties RESOURCE_LOCK ${arg_RESOURCE_LOCK})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 300
        PROPERTIES ${properties})
    set_property(GLOBAL APPEND PROPERTY PELLORIN_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

# Lists every test program, so the test script can check that ctest ran each
# case the programs hold.
function(pellorin_write_test_program_list)
    get_property(programs GLOBAL PROPERTY PELLORIN_TEST_PROGRAMS)
    list(JOIN programs "\n" text)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-programs.txt" CONTENT "${text}\n")
endfunction()
