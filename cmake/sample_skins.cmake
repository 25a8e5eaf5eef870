# The pictures of the sample skins (res/skin_pictures.txt), drawn by
# scripts/make-skin-pictures into the program's Skins folder beside the
# skin.qsk files that dist/Skins brings.
set(SKIN_TABLE ${CMAKE_SOURCE_DIR}/res/skin_pictures.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKIN_TABLE})
file(STRINGS ${SKIN_TABLE} SKIN_ROWS REGEX "^[^#]")
set(SKIN_PICTURES)
foreach(row ${SKIN_ROWS})
    string(REGEX MATCHALL "[^ \t]+" fields "${row}")
    list(GET fields 0 skin)
    list(GET fields 1 picture)
    list(APPEND SKIN_PICTURES ${QUORVEL_DIST_DIR}/Skins/${skin}/${picture})
endforeach()
add_custom_command(OUTPUT ${SKIN_PICTURES}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-skin-pictures ${QUORVEL_DIST_DIR}/Skins ${SKIN_TABLE}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-skin-pictures ${SKIN_TABLE})
add_custom_target(skin_pictures DEPENDS ${SKIN_PICTURES})
add_dependencies(dist_files skin_pictures)
