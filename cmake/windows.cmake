# Windows tree: quorvel.exe laid out as users get it, the Windows-side tests,
# the end-to-end tests and the doubles of the programs Quorvel drives.
set(QUORVEL_DIST_DIR ${CMAKE_BINARY_DIR}/../dist/Quorvel CACHE PATH "Where the program is laid out")
get_filename_component(QUORVEL_DIST_DIR ${QUORVEL_DIST_DIR} ABSOLUTE)
set(QUORVEL_WIN_LIBS comctl32 gdi32 ole32 oleaut32 uuid
    advapi32 shell32 ws2_32 winmm version)

add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600 STRICT)

# Hardened: stack protector, bounds-checked copies where the compiler knows the
# buffer's size (MinGW's headers check only in optimised builds; the checks
# come from libssp, linked for the stack protector), relocatable at a random
# base, no code in data pages and, on 64-bit, addresses from the whole
# address space.
add_compile_options(-fstack-protector-strong)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong LINKER:--dynamicbase,--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(LINKER:--high-entropy-va)
endif()

# Everything of the program but its entry, so tests can link the real code.
list(REMOVE_ITEM QUORVEL_WIN_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main_win.cpp)
add_library(quorvel_win STATIC ${QUORVEL_WIN_SOURCES})
target_link_libraries(quorvel_win PUBLIC quorvel_core ${QUORVEL_WIN_LIBS})
target_include_directories(quorvel_win PRIVATE ${CMAKE_SOURCE_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/yahoo_com.cmake)

# The manifest names the build's own architecture: a 64-bit program that asks
# for the x86 common controls fails to start where both kinds are installed.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(QUORVEL_MANIFEST_ARCH amd64)
else()
    set(QUORVEL_MANIFEST_ARCH x86)
endif()
configure_file(res/quorvel.manifest ${CMAKE_BINARY_DIR}/manifest/quorvel.manifest @ONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/manifest/manifest.rc CONTENT
    "#include <winuser.h>\nCREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${CMAKE_BINARY_DIR}/manifest/quorvel.manifest\"\n")
set(QUORVEL_MANIFEST_RC ${CMAKE_BINARY_DIR}/manifest/manifest.rc)
set_source_files_properties(${QUORVEL_MANIFEST_RC} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/manifest/quorvel.manifest)

add_executable(quorvel WIN32 src/app/main_win.cpp res/quorvel.rc ${QUORVEL_MANIFEST_RC})
# Sections page-aligned in the file as in memory, so Wine maps them from the
# file instead of copying them into private memory, and no debug sections.
set(QUORVEL_IMAGE_LINK_OPTIONS LINKER:--file-alignment=0x1000 -s)
target_link_options(quorvel PRIVATE ${QUORVEL_IMAGE_LINK_OPTIONS})
target_link_libraries(quorvel PRIVATE quorvel_win)
set_target_properties(quorvel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEL_DIST_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/tray_qvr.cmake)

# Runtime files beside the program.
file(GLOB_RECURSE DIST_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/dist ${CMAKE_SOURCE_DIR}/dist/*)
set(DIST_OUTPUTS)
foreach(f ${DIST_FILES})
    add_custom_command(OUTPUT ${QUORVEL_DIST_DIR}/${f}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/dist/${f} ${QUORVEL_DIST_DIR}/${f}
        DEPENDS ${CMAKE_SOURCE_DIR}/dist/${f})
    list(APPEND DIST_OUTPUTS ${QUORVEL_DIST_DIR}/${f})
endforeach()
add_custom_target(dist_files ALL DEPENDS ${DIST_OUTPUTS})
include(${CMAKE_SOURCE_DIR}/cmake/sample_skins.cmake)

# GoogleTest built by MinGW from Debian's sources.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# Windows paths of what the tests start, for CreateProcess.
function(to_windows_path out path)
    string(REPLACE "/" "\\\\" p "${path}")
    set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()
to_windows_path(QUORVEL_DIST_DIR_WIN ${QUORVEL_DIST_DIR})
to_windows_path(QUORVEL_DOUBLES_DIR_WIN ${CMAKE_BINARY_DIR}/doubles)
to_windows_path(QUORVEL_TEST_DATA_DIR_WIN ${CMAKE_SOURCE_DIR}/tests/data)
# The other build's folder where scripts/build-windows lays it out.
get_filename_component(QUORVEL_BUILD_ROOT ${CMAKE_BINARY_DIR}/.. ABSOLUTE)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    to_windows_path(QUORVEL_I686_DIST_DIR_WIN ${QUORVEL_BUILD_ROOT}/dist/Quorvel)
    set(QUORVEL_X86_64_DIST_DIR_WIN ${QUORVEL_DIST_DIR_WIN})
else()
    set(QUORVEL_I686_DIST_DIR_WIN ${QUORVEL_DIST_DIR_WIN})
    to_windows_path(QUORVEL_X86_64_DIST_DIR_WIN ${QUORVEL_BUILD_ROOT}/win64/dist/Quorvel)
endif()
configure_file(${CMAKE_SOURCE_DIR}/tests/test_paths.h.in ${CMAKE_BINARY_DIR}/test_paths.h)

# Doubles of absent programs: one folder each under tests/doubles.
file(GLOB DOUBLE_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/doubles/*)
foreach(d ${DOUBLE_DIRS})
    if(EXISTS ${d}/CMakeLists.txt)
        get_filename_component(name ${d} NAME)
        add_subdirectory(${d} ${CMAKE_BINARY_DIR}/doubles-build/${name})
    endif()
endforeach()

# Windows-side tests of the program's own Win32 code.
file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
if(WIN_TEST_SOURCES)
    # With the program's resources: the icons the interface loads and the
    # common controls version the manifest asks for.
    add_executable(win_tests ${WIN_TEST_SOURCES} tests/program_folder.cpp tests/program_folder_env.cpp res/quorvel.rc
        ${QUORVEL_MANIFEST_RC})
    target_include_directories(win_tests PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # uxtheme only here: the program loads it from the system folder when it needs it.
    target_link_libraries(win_tests PRIVATE quorvel_win gtest_main uxtheme)
    add_dependencies(win_tests tray_qvr) # the emoticon pictures it loads
    gtest_discover_tests(win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES TIMEOUT 120 LABELS win RESOURCE_GROUPS prefixes:1)
endif()

# End-to-end tests: quorvel.exe driven from outside, each test process from its
# own copy of the program folder, so they run side by side in their lanes.
file(GLOB E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
list(FILTER E2E_SOURCES EXCLUDE REGEX "/soak_test\\.cpp$")
if(E2E_SOURCES)
    add_executable(e2e_tests ${E2E_SOURCES} tests/program_folder.cpp tests/program_folder_env.cpp)
    target_include_directories(e2e_tests PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(e2e_tests PRIVATE gtest_main quorvel_core advapi32 user32 gdi32 comctl32 shlwapi)
    add_dependencies(e2e_tests quorvel dist_files)
    # The hanging name lookup runs only through scripts/hanging-lookups, which makes lookups hang
    # (or says why it cannot, and the case is skipped).
    set(HANGING_LOOKUP UpdateCheck.AHangingNameLookupLeavesTheWindowAnsweringAndExitWorking)
    gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_FILTER -${HANGING_LOOKUP}
        PROPERTIES TIMEOUT 120 LABELS e2e RESOURCE_GROUPS prefixes:1)
    add_test(NAME ${HANGING_LOOKUP} COMMAND ${CMAKE_SOURCE_DIR}/scripts/hanging-lookups
        ${CMAKE_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:e2e_tests> --gtest_filter=${HANGING_LOOKUP})
    set_tests_properties(${HANGING_LOOKUP} PROPERTIES TIMEOUT 120 LABELS e2e RESOURCE_GROUPS prefixes:1
        SKIP_RETURN_CODE 77)

    # The soak: 10,000 status cycles, a program of its own for its longer bound.
    add_executable(soak_tests tests/e2e/soak_test.cpp tests/e2e/driver.cpp tests/e2e/installed_bridge.cpp
        tests/program_folder.cpp
        tests/program_folder_env.cpp)
    target_include_directories(soak_tests PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(soak_tests PRIVATE gtest_main quorvel_core advapi32 user32 gdi32 comctl32 shlwapi)
    add_dependencies(soak_tests quorvel dist_files)
    gtest_discover_tests(soak_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES TIMEOUT 600 LABELS e2e RESOURCE_GROUPS prefixes:1)
endif()

# Process costs under Wine beside a minimal window program (make bench).
add_executable(minimal_window WIN32 bench/wine/minimal_window.cpp)
target_link_options(minimal_window PRIVATE ${QUORVEL_IMAGE_LINK_OPTIONS})
set_target_properties(minimal_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/doubles)
add_executable(wine_bench bench/wine/wine_bench.cpp tests/e2e/driver.cpp tests/program_folder.cpp)
target_include_directories(wine_bench PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wine_bench PRIVATE quorvel_core advapi32 user32 gdi32 comctl32 shlwapi shell32 ole32 oleaut32)
add_dependencies(wine_bench quorvel dist_files minimal_window)
# A track change in a player double to the new text at the messenger double.
add_executable(track_change_bench bench/wine/track_change_bench.cpp tests/e2e/driver.cpp tests/program_folder.cpp)
target_include_directories(track_change_bench PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(track_change_bench PRIVATE quorvel_core advapi32 user32 gdi32 comctl32 shlwapi shell32 ole32 oleaut32)
add_dependencies(track_change_bench quorvel dist_files)
include(${CMAKE_SOURCE_DIR}/cmake/packaging.cmake)
