# The layers of the suite: a folder is a shared library that globs its own sources, a feature folder
# is two (its data library and its forms in ui/ folders), and a data library links no widgets.

# orvessa_shared(NAME DIR...): a shared library of the .cpp/.h of each folder named (full paths), so
# that adding a file never touches a list.
function(orvessa_shared name)
    set(_globs)
    foreach(_d ${ARGN})
        list(APPEND _globs ${_d}/*.cpp ${_d}/*.h ${_d}/*.ui ${_d}/*.qrc)
    endforeach()
    file(GLOB _src CONFIGURE_DEPENDS ${_globs})
    add_library(${name} SHARED ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    # A library names every library it uses: an undefined symbol fails its own link, not a program's.
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
endfunction()

# orvessa_library(NAME [ROOM...]): the folder and each named room.
function(orvessa_library name)
    set(_dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(_room ${ARGN})
        list(APPEND _dirs ${CMAKE_CURRENT_SOURCE_DIR}/${_room})
    endforeach()
    orvessa_shared(${name} ${_dirs})
endfunction()

# orvessa_feature(FOLDER [ROOM...]): orv_FOLDER from the folder and its rooms (stores, rules, models,
# queries, document filling; on orv_core, refused a widget) and orv_FOLDER_ui from their ui/ folders
# (the forms; on orv_widgets and orv_FOLDER), when they hold any.
function(orvessa_feature folder)
    orvessa_library(orv_${folder} ${ARGN})
    target_link_libraries(orv_${folder} PUBLIC orv_core)
    set(_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    foreach(_room ${ARGN})
        list(APPEND _ui ${CMAKE_CURRENT_SOURCE_DIR}/${_room}/ui)
    endforeach()
    set(_forms)
    foreach(_d ${_ui})
        list(APPEND _forms ${_d}/*.cpp ${_d}/*.h)
    endforeach()
    file(GLOB _forms CONFIGURE_DEPENDS ${_forms})
    if(_forms)
        orvessa_shared(orv_${folder}_ui ${_ui})
        target_link_libraries(orv_${folder}_ui PUBLIC orv_widgets orv_${folder})
    else()
        # A folder without forms yet: its forms library is only its link line.
        add_library(orv_${folder}_ui INTERFACE)
        target_link_libraries(orv_${folder}_ui INTERFACE orv_widgets orv_${folder})
    endif()
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orvessa_forbid_widgets orv_${folder})
endfunction()

# _orvessa_find_link(TARGET REGEX OUT): OUT names the first library whose name matches REGEX that
# TARGET links, directly or through another target, as "LIB (through T)"; empty when none does.
function(_orvessa_find_link target regex out)
    set(_seen)
    set(_todo ${target})
    while(_todo)
        list(POP_FRONT _todo _t)
        if(_t IN_LIST _seen OR NOT TARGET ${_t})
            continue()
        endif()
        list(APPEND _seen ${_t})
        get_target_property(_libs ${_t} LINK_LIBRARIES)
        get_target_property(_ilibs ${_t} INTERFACE_LINK_LIBRARIES)
        foreach(_lib IN LISTS _libs _ilibs)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
            if(_lib MATCHES "${regex}")
                set(${out} "${_lib} (through ${_t})" PARENT_SCOPE)
                return()
            endif()
            if(_lib AND NOT _lib MATCHES "^\\$<" AND TARGET ${_lib})
                list(APPEND _todo ${_lib})
            endif()
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

# orvessa_forbid_widgets(TARGET): configuring fails when TARGET links, directly or through another
# target, anything that shows something: Qt Widgets, Print Support, WebEngine, the shared widgets,
# the web views, a forms library or the program's shell.
function(orvessa_forbid_widgets target)
    _orvessa_find_link(${target} "Widgets|PrintSupport|WebEngine|^orv_widgets$|^orv_web$|_ui$|^orv_shell$" _found)
    if(_found)
        message(FATAL_ERROR "${target} links ${_found}: a logic library or its test links no widgets")
    endif()
endfunction()

# orvessa_forbid_shell(TARGET [PAGES]): configuring fails when TARGET, a test program of no part of
# the main window, links the shell, or the web views or WebEngine; with PAGES (a test of the pages
# themselves) the web views are let through, the shell still not.
function(orvessa_forbid_shell target)
    set(_refused "^orv_shell$")
    if(NOT "PAGES" IN_LIST ARGN)
        string(APPEND _refused "|^orv_web$|WebEngine")
    endif()
    _orvessa_find_link(${target} "${_refused}" _found)
    if(_found)
        message(FATAL_ERROR "${target} links ${_found}: a test of no part of the main window links neither the shell nor the web views")
    endif()
endfunction()
