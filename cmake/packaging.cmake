# The installer and the portable zip, packed beside the program folder by
# scripts/make-dist whenever what they hold changes, and the tests that
# install, unpack and start them under Wine.
file(STRINGS ${CMAKE_SOURCE_DIR}/res/quorvel.rc version_line REGEX "VALUE \"ProductVersion\"")
string(REGEX REPLACE ".*\"ProductVersion\", \"([0-9.]+)\".*" "\\1" QUORVEL_VERSION "${version_line}")
get_filename_component(PACKAGE_DIR ${QUORVEL_DIST_DIR} DIRECTORY)
set(QUORVEL_SETUP ${PACKAGE_DIR}/Quorvel-${QUORVEL_VERSION}-setup.exe)
set(QUORVEL_ZIP ${PACKAGE_DIR}/Quorvel-${QUORVEL_VERSION}.zip)
add_custom_command(OUTPUT ${QUORVEL_SETUP} ${QUORVEL_ZIP}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-dist ${CMAKE_SYSTEM_PROCESSOR} --no-build
    DEPENDS quorvel tray_qvr ${DIST_OUTPUTS} ${SKIN_PICTURES} ${CMAKE_SOURCE_DIR}/packaging/quorvel.nsi
        ${CMAKE_SOURCE_DIR}/scripts/make-dist ${CMAKE_SOURCE_DIR}/res/quorvel.ico ${CMAKE_SOURCE_DIR}/res/quorvel.rc
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
add_custom_target(packages ALL DEPENDS ${QUORVEL_SETUP} ${QUORVEL_ZIP})

to_windows_path(QUORVEL_SETUP_WIN ${QUORVEL_SETUP})
configure_file(${CMAKE_SOURCE_DIR}/tests/packaging/package_paths.h.in ${CMAKE_BINARY_DIR}/package_paths.h)
add_executable(packaging_tests tests/packaging/packaging_test.cpp tests/e2e/driver.cpp)
target_include_directories(packaging_tests PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(packaging_tests PRIVATE gtest_main quorvel_core advapi32 user32 gdi32 comctl32 shlwapi shell32)
add_dependencies(packaging_tests packages)

# Wine's menu builder would copy the Start-menu shortcut into the host's menus.
set(PACKAGING_TEST_PROPERTIES TIMEOUT 120 LABELS packaging RESOURCE_GROUPS prefixes:1
    ENVIRONMENT WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=)
foreach(name InstallerRunsAndUninstallsKeepingSettings UninstallRemovesSettingsWhenAsked)
    add_test(NAME Packaging.${name} COMMAND packaging_tests --gtest_filter=Packaging.${name})
    set_tests_properties(Packaging.${name} PROPERTIES ${PACKAGING_TEST_PROPERTIES})
endforeach()
add_test(NAME Packaging.ZipRunsWhereUnpacked
    COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/unpack-zip ${QUORVEL_ZIP} "C:\\QuorvelZip"
        ${CMAKE_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:packaging_tests> --gtest_filter=Packaging.ZipRunsWhereUnpacked)
set_tests_properties(Packaging.ZipRunsWhereUnpacked PROPERTIES ${PACKAGING_TEST_PROPERTIES})
