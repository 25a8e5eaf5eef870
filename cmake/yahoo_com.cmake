# Yahoo! Messenger's COM interface is declared in IDL. widl writes the C++
# declaration the program uses and the proxy/stub sources the test doubles
# build (the messenger registers a proxy of its own). The proxy's format
# strings differ per architecture, so nothing generated is kept in the tree.
find_program(QUORVEL_WIDL ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-widl REQUIRED)
# The system IDL files (oaidl.idl for VARIANT) come with Debian's libwine-dev.
find_path(QUORVEL_IDL_IMPORTS oaidl.idl REQUIRED NO_CMAKE_FIND_ROOT_PATH
    PATHS /usr/include/wine/wine/windows /usr/include/wine/windows)

set(QUORVEL_IDL_DIR ${CMAKE_BINARY_DIR}/idl)
file(MAKE_DIRECTORY ${QUORVEL_IDL_DIR})
set(YAHOO_COM_HEADER ${QUORVEL_IDL_DIR}/yahoo_com.h)
set(YAHOO_COM_PROXY_SOURCES ${QUORVEL_IDL_DIR}/yahoo_com_p.c ${QUORVEL_IDL_DIR}/yahoo_com_i.c
    ${QUORVEL_IDL_DIR}/yahoo_com_dlldata.c)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(widl_arch --win64)
else()
    set(widl_arch --win32)
endif()
# Interpreted (-Oif) proxies: the format strings are all there is, with no
# exception frames that plain MinGW cannot build.
add_custom_command(
    OUTPUT ${YAHOO_COM_HEADER} ${YAHOO_COM_PROXY_SOURCES}
    COMMAND ${QUORVEL_WIDL} ${widl_arch} -I ${QUORVEL_IDL_IMPORTS}
        -Oif -h -H yahoo_com.h -p -P yahoo_com_p.c -u -U yahoo_com_i.c
        ${CMAKE_SOURCE_DIR}/src/messengers/yahoo_com.idl
    COMMAND ${QUORVEL_WIDL} --dlldata-only -o yahoo_com_dlldata.c yahoo_com
    WORKING_DIRECTORY ${QUORVEL_IDL_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/messengers/yahoo_com.idl
    COMMENT "Generating the Yahoo! Messenger COM declarations with widl")
add_custom_target(yahoo_com_idl DEPENDS ${YAHOO_COM_HEADER} ${YAHOO_COM_PROXY_SOURCES})

add_dependencies(quorvel_win yahoo_com_idl)
target_include_directories(quorvel_win PUBLIC ${QUORVEL_IDL_DIR})
target_sources(quorvel_win PRIVATE ${QUORVEL_IDL_DIR}/yahoo_com_i.c)
