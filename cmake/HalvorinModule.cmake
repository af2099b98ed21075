# Helpers that every folder uses, so that a folder's CMakeLists.txt stays a line or two.
#
# halvorin_library(<name> [DEPS <targets>...])
#   Builds the library <name> from every .cpp in the calling folder (not in ui/), links <DEPS> publicly,
#   and exposes src/ as include root, so code includes "foundation/value_kinds.h".
#   When a ui/ subfolder has sources, also builds <name>_ui from them, linked to <name> and Qt Widgets.
#   UI_DEPS adds further libraries to the ui library.
#
# halvorin_tests(<folder> [DEPS <targets>...] [SCREENS])
#   Builds the GoogleTest executable tests_<folder> from every .cpp in the calling folder and registers its
#   cases with CTest. Screen tests (SCREENS) run under the offscreen Qt platform.

function(halvorin_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
    file(GLOB core_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB core_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(core_sources)
        add_library(${name} STATIC ${core_sources} ${core_headers})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
    endif()

    file(GLOB ui_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
    file(GLOB ui_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h")
    if(ui_sources)
        add_library(${name}_ui STATIC ${ui_sources} ${ui_headers})
        target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::Gui Qt6::PrintSupport
            ${ARG_UI_DEPS})
    endif()
endfunction()

function(halvorin_tests folder)
    cmake_parse_arguments(ARG "SCREENS" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target tests_${folder})
    add_executable(${target} ${sources})
    if(ARG_SCREENS)
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} halvorin_screen_test_main)
    else()
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Qt6::Core)
    endif()
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${target} PRIVATE
        TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
    # Only non-empty property values: gtest_discover_tests misreads an empty one.
    if(ARG_SCREENS)
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
