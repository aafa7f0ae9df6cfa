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

# What every test stands on, GoogleTest aside: scratch folders, whole files
# and, for Windows, registry values and the product's clean AppData folder.
add_library(pellorin_test_support STATIC
    "${PROJECT_SOURCE_DIR}/tests/support/fileContents.cpp"
    "${PROJECT_SOURCE_DIR}/tests/support/tempFolder.cpp")
if(WIN32)
    target_sources(pellorin_test_support PRIVATE
        "${PROJECT_SOURCE_DIR}/tests/support/quillmereFolder.cpp"
        "${PROJECT_SOURCE_DIR}/tests/support/registryValue.cpp")
    # The clean folder reports a failed removal as it goes.
    target_link_libraries(pellorin_test_support PUBLIC GTest::gtest)
endif()
target_include_directories(pellorin_test_support PUBLIC "${PROJECT_SOURCE_DIR}")

add_library(pellorin_test_main STATIC "${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp")
target_link_libraries(pellorin_test_main PUBLIC GTest::gtest GTest::gmock pellorin_test_support)
target_include_directories(pellorin_test_main PUBLIC "${PROJECT_SOURCE_DIR}")

set_property(GLOBAL PROPERTY PELLORIN_TEST_PROGRAMS "")
set_property(GLOBAL PROPERTY PELLORIN_TEST_SCRIPTS "")

# Every test carries the label of the build it runs in, so that `ctest -L`
# picks a fast subset: "native" here, "wine" for the Windows build, whose
# tests all run under Wine.
if(WIN32)
    set(PELLORIN_BUILD_LABEL wine)
else()
    set(PELLORIN_BUILD_LABEL native)
endif()

# pellorin_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [RESOURCE_LOCK lock] [TIMEOUT s])
# Cases are discovered when the tests run, so building never needs Wine.
# LABELS adds to the build's own label: "e2e" for tests of whole programs,
# "robustness" for the robustness tests.
function(pellorin_add_test name)
    cmake_parse_arguments(arg "" "RESOURCE_LOCK;TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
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
        TEST_LIST ${name}_cases
        PROPERTIES ${properties})
    pellorin_label_cases(${name}_cases ${PELLORIN_BUILD_LABEL} ${arg_LABELS})
    set_property(GLOBAL APPEND PROPERTY PELLORIN_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

# pellorin_add_script_test(<name> SCRIPT <file> [ARGUMENTS ...] [LABELS ...] [TIMEOUT s])
# A Python unittest script, for what runs Linux programs around the Windows
# ones: one ctest case that runs every case of the script, labelled as the
# GoogleTest cases are.
function(pellorin_add_script_test name)
    cmake_parse_arguments(arg "" "SCRIPT;TIMEOUT" "ARGUMENTS;LABELS" ${ARGN})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    add_test(NAME ${name} COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/${arg_SCRIPT}" ${arg_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${arg_TIMEOUT}
        LABELS "${PELLORIN_BUILD_LABEL};${arg_LABELS}")
    set_property(GLOBAL APPEND PROPERTY PELLORIN_TEST_SCRIPTS ${name})
endfunction()

# Labels every case of a discovered list. gtest_discover_tests hands its
# PROPERTIES on as a flat list, which keeps only the first of several labels,
# so the labels are set by a file of their own that ctest reads right after
# the discovered cases.
function(pellorin_label_cases list)
    set(labels ${ARGN})
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${list}_labels.cmake")
    file(WRITE "${file}"
        "if(${list})\n"
        "    set_tests_properties(\${${list}} PROPERTIES LABELS \"${labels}\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# pellorin_test_program(<target> <DEFINE> <program target>)
# Builds <program target> before <target> and hands <target> its path as the
# string macro <DEFINE> (a build-tree path; e2e::windowsPathOfBuildFile turns
# it into one a Windows program can open).
function(pellorin_test_program target define program)
    add_dependencies(${target} ${program})
    target_compile_definitions(${target} PRIVATE ${define}="$<TARGET_FILE:${program}>")
endfunction()

# Lists every test program and every test script, so the test script can
# check that ctest ran each case the programs hold, and each script.
function(pellorin_write_test_program_list)
    get_property(programs GLOBAL PROPERTY PELLORIN_TEST_PROGRAMS)
    list(JOIN programs "\n" text)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-programs.txt" CONTENT "${text}\n")
    get_property(scripts GLOBAL PROPERTY PELLORIN_TEST_SCRIPTS)
    list(JOIN scripts "\n" text)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-scripts.txt" CONTENT "${text}\n")
endfunction()
