# tray.qvr: a module of bitmap resources only (the emoticon pictures 101 to
# 131), drawn by scripts/make-tray-pictures and laid beside the program.
set(TRAY_DIR ${CMAKE_BINARY_DIR}/tray_pictures)
add_custom_command(OUTPUT ${TRAY_DIR}/tray.rc
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-tray-pictures ${TRAY_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-tray-pictures)
add_library(tray_qvr MODULE ${TRAY_DIR}/tray.rc)
set_source_files_properties(${TRAY_DIR}/tray.rc PROPERTIES GENERATED TRUE)
set_target_properties(tray_qvr PROPERTIES LINKER_LANGUAGE C OUTPUT_NAME tray PREFIX "" SUFFIX ".qvr"
    LIBRARY_OUTPUT_DIRECTORY ${QUORVEL_DIST_DIR} RUNTIME_OUTPUT_DIRECTORY ${QUORVEL_DIST_DIR})
# No code and so no entry point.
target_link_options(tray_qvr PRIVATE -nostdlib -Wl,-e,0)
set_property(TARGET tray_qvr PROPERTY LINK_LIBRARIES "")
add_dependencies(quorvel tray_qvr)
