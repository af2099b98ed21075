# Helpers that every folder uses, so that a folder's CMakeLists.txt stays a line or two.
#
# halvorin_library(<name> [DEPS <targets>...])
#   Builds the library <name> from every .cpp in the calling folder (not in ui/), links <DEPS> publicly,
#   and exposes src/ as include root, so code includes "foundation/value_kinds.h".
#   When a ui/ subfolder has sources, also builds <name>_ui from them, linked to <name> and Qt Widgets.
#   UI_DEPS adds further libraries to the ui library.
#   Every static library made here is listed in the global property HALVORIN_LIBRARIES (the ODR check
#   links them all).
#
# halvorin_tests(<folder> [DEPS <targets>...] [SCREENS])
#   Builds the GoogleTest executable tests_<folder> from every .cpp in the calling folder and registers its
#   cases with CTest. Screen tests (SCREENS) run under the offscreen Qt platform.
#
# Build time: the standard library, Qt and GoogleTest headers that nearly every file includes are compiled once
# into a precompiled header per kind of target (libraries without screens, screen libraries, tests, screen
# tests), held by the small targets halvorin_pch_<kind>; every library and test program reuses the one of its
# kind. GCC accepts such a header when the file is compiled with at least the holder's defines, so each holder
# links only what all targets of its kind link. Other compilers (the fuzz build) build without.
# Off unless HALVORIN_PCH is set: on the shared build machine loading the large headers cost about as much
# system time as the parsing it saved, and GCC 12 then also reports its false std::string warnings
# (-Wstringop-overflow) from the standard headers. Worth measuring again on a quiet machine.
# The test programs' own code is compiled with -O1 in optimised builds: the libraries they test keep the
# project's optimisation, and the tests' code is not where their time goes.

option(HALVORIN_PCH "Precompiled headers for the libraries and tests (GCC)" OFF)

set(HALVORIN_PCH_STD
    <algorithm> <array> <cstdint> <deque> <filesystem> <fstream> <functional> <map> <memory> <optional>
    <sstream> <stdexcept> <string> <string_view> <utility> <vector>)
set(HALVORIN_PCH_QT_CORE <QDir> <QString> <QTemporaryDir>)
set(HALVORIN_PCH_QT_WIDGETS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent>
    <QLabel> <QLineEdit> <QPainter> <QPointer> <QPushButton> <QRadioButton> <QTimer> <QVBoxLayout> <QWidget>)
set(HALVORIN_TEST_OPTIMISATION $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

# Makes the holder target halvorin_pch_<kind> of one precompiled header.
function(halvorin_pch_holder kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINK;OPTIONS" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/halvorin_pch/${kind}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// Holds the precompiled header of the ${kind} targets.\n")
    endif()
    add_library(halvorin_pch_${kind} OBJECT "${source}")
    target_link_libraries(halvorin_pch_${kind} PRIVATE ${ARG_LINK})
    target_compile_options(halvorin_pch_${kind} PRIVATE ${ARG_OPTIONS})
    set_target_properties(halvorin_pch_${kind} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(halvorin_pch_${kind} PRIVATE ${ARG_HEADERS})
endfunction()

if(HALVORIN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(HALVORIN_USE_PCH ON)
    halvorin_pch_holder(core HEADERS ${HALVORIN_PCH_STD} LINK Qt6::Core)
    halvorin_pch_holder(ui HEADERS ${HALVORIN_PCH_STD} ${HALVORIN_PCH_QT_CORE} ${HALVORIN_PCH_QT_WIDGETS}
        LINK Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    if(TARGET GTest::gtest)
        halvorin_pch_holder(tests HEADERS ${HALVORIN_PCH_STD} ${HALVORIN_PCH_QT_CORE} <gtest/gtest.h>
            LINK Qt6::Core GTest::gtest OPTIONS ${HALVORIN_TEST_OPTIMISATION})
        halvorin_pch_holder(screen_tests
            HEADERS ${HALVORIN_PCH_STD} ${HALVORIN_PCH_QT_CORE} ${HALVORIN_PCH_QT_WIDGETS} <gtest/gtest.h>
            LINK Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest OPTIONS ${HALVORIN_TEST_OPTIMISATION})
    endif()
else()
    set(HALVORIN_USE_PCH OFF)
endif()

# Lets <target> reuse the precompiled header of <kind>.
function(halvorin_use_pch target kind)
    if(HALVORIN_USE_PCH AND TARGET halvorin_pch_${kind})
        target_precompile_headers(${target} REUSE_FROM halvorin_pch_${kind})
    endif()
endfunction()

function(halvorin_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
    file(GLOB core_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB core_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(core_sources)
        add_library(${name} STATIC ${core_sources} ${core_headers})
        set_property(GLOBAL APPEND PROPERTY HALVORIN_LIBRARIES ${name})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
        if("Qt6::Widgets" IN_LIST ARG_DEPS)
            halvorin_use_pch(${name} ui)
        else()
            halvorin_use_pch(${name} core)
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
    endif()

    file(GLOB ui_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
    file(GLOB ui_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h")
    if(ui_sources)
        add_library(${name}_ui STATIC ${ui_sources} ${ui_headers})
        set_property(GLOBAL APPEND PROPERTY HALVORIN_LIBRARIES ${name}_ui)
        target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::Gui Qt6::PrintSupport
            ${ARG_UI_DEPS})
        halvorin_use_pch(${name}_ui ui)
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
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} halvorin_test_main Qt6::Core)
    endif()
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_options(${target} PRIVATE ${HALVORIN_TEST_OPTIMISATION})
    if(ARG_SCREENS)
        halvorin_use_pch(${target} screen_tests)
    else()
        halvorin_use_pch(${target} tests)
    endif()
    target_compile_definitions(${target} PRIVATE
        TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
    # Only non-empty property values: gtest_discover_tests misreads an empty one. Every test runs with the
    # check of the profit figures kept from one recalculation to the next.
    if(ARG_SCREENS)
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       ENVIRONMENT_MODIFICATION "HALVORIN_WINST_CONTROLE=set:1")
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT_MODIFICATION "HALVORIN_WINST_CONTROLE=set:1")
    endif()
endfunction()
