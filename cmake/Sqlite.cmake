# Provides the target pellorin_sqlite3: Debian's libsqlite3 natively, and for
# Windows the pinned amalgamation that tools/setup.sh caches under build/deps.
if(NOT WIN32)
    find_package(SQLite3 REQUIRED)
    add_library(pellorin_sqlite3 INTERFACE)
    target_link_libraries(pellorin_sqlite3 INTERFACE SQLite::SQLite3)
    return()
endif()

set(SQLITE_AMALGAMATION_DIR "${PROJECT_SOURCE_DIR}/build/deps/sqlite-autoconf-3520000"
    CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${SQLITE_AMALGAMATION_DIR}/sqlite3.c")
    message(FATAL_ERROR "SQLite amalgamation missing in ${SQLITE_AMALGAMATION_DIR}: run tools/setup.sh")
endif()

add_library(pellorin_sqlite3 STATIC "${SQLITE_AMALGAMATION_DIR}/sqlite3.c")
target_include_directories(pellorin_sqlite3 SYSTEM PUBLIC "${SQLITE_AMALGAMATION_DIR}")
# Double-quoted string literals stay enabled: the registry's fixed statements use them.
target_compile_definitions(pellorin_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
set_target_properties(pellorin_sqlite3 PROPERTIES C_VISIBILITY_PRESET hidden)
target_compile_options(pellorin_sqlite3 PRIVATE -w)
