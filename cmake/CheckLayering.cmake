# The layering check: fails when a source file or resource script includes a file of a folder
# above its own (in the order of FolderOrder.cmake), when a leaf's file includes anything of the
# program, or when a file crosses between the application and the toolkit. Benchmarks sit above
# what they measure: bench/app/ at the top of the application, bench/toolkit/ in the toolkit's
# world above its folders. Run as
#   cmake -DKESTRANE_SOURCE_DIR=<repository> -P cmake/CheckLayering.cmake
# Only quoted includes that name a top-level folder are folder includes; a quoted include that
# is found beside the including file (as compilers look first) or names no folder is its own
# folder's, and angle includes are the platform's (the toolkit may not use the framework's
# <afx...> headers).
cmake_minimum_required(VERSION 3.20)
if(NOT KESTRANE_SOURCE_DIR)
    message(FATAL_ERROR "KESTRANE_SOURCE_DIR is not set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/FolderOrder.cmake)

# The level of a folder: its place in the order; leaves lie below everything.
function(folder_level folder out)
    list(FIND KESTRANE_APP_FOLDERS ${folder} level)
    set(${out} ${level} PARENT_SCOPE)
endfunction()

set(_violations)
set(_checked 0)
foreach(top IN LISTS KESTRANE_APP_FOLDERS KESTRANE_LEAF_FOLDERS ITEMS toolkit tests bench)
    if(NOT IS_DIRECTORY ${KESTRANE_SOURCE_DIR}/${top})
        continue()
    endif()
    file(GLOB_RECURSE _files RELATIVE ${KESTRANE_SOURCE_DIR}
        ${KESTRANE_SOURCE_DIR}/${top}/*.h ${KESTRANE_SOURCE_DIR}/${top}/*.hpp
        ${KESTRANE_SOURCE_DIR}/${top}/*.cpp ${KESTRANE_SOURCE_DIR}/${top}/*.c ${KESTRANE_SOURCE_DIR}/${top}/*.rc)
    foreach(file IN LISTS _files)
        # Tests under tests/ mirror the folder they test and belong to its level.
        string(REGEX REPLACE "^tests/" "" _owner_path ${file})
        string(REGEX REPLACE "^bench/app/" "app/" _owner_path ${_owner_path})
        string(REGEX REPLACE "^bench/toolkit/" "toolkit/" _owner_path ${_owner_path})
        string(REGEX MATCH "^[^/]+" _owner ${_owner_path})
        folder_level(${_owner} _own_level)
        list(FIND KESTRANE_LEAF_FOLDERS ${_owner} _own_leaf)
        file(STRINGS ${KESTRANE_SOURCE_DIR}/${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        get_filename_component(_beside ${KESTRANE_SOURCE_DIR}/${file} DIRECTORY)
        math(EXPR _checked "${_checked} + 1")
        foreach(line IN LISTS _includes)
            string(REGEX MATCH "[<\"][^>\"]+" _target "${line}")
            string(SUBSTRING "${_target}" 0 1 _quote)
            string(SUBSTRING "${_target}" 1 -1 _target)
            if(_quote STREQUAL "\"" AND EXISTS ${_beside}/${_target})
                continue()
            endif()
            if(_owner STREQUAL "toolkit")
                if(_quote STREQUAL "<" AND _target MATCHES "^afx")
                    list(APPEND _violations "${file}: the toolkit includes the framework header <${_target}>")
                elseif(_quote STREQUAL "\"" AND _target MATCHES "^([^/]+)/")
                    set(_folder ${CMAKE_MATCH_1})
                    if(_folder IN_LIST KESTRANE_APP_FOLDERS OR _folder IN_LIST KESTRANE_LEAF_FOLDERS)
                        list(APPEND _violations "${file}: the toolkit includes \"${_target}\" of the application")
                    elseif(_folder IN_LIST KESTRANE_TOOLKIT_INNER_FOLDERS)
                        # Among the toolkit's own folders, as among the application's.
                        string(REGEX MATCH "^toolkit/([^/]+)/" _inner ${file})
                        list(FIND KESTRANE_TOOLKIT_INNER_FOLDERS "${CMAKE_MATCH_1}" _inner_level)
                        list(FIND KESTRANE_TOOLKIT_INNER_FOLDERS ${_folder} _level)
                        if(_inner AND _inner_level GREATER -1 AND _level GREATER _inner_level)
                            list(APPEND _violations
                                "${file}: toolkit/${CMAKE_MATCH_1}/ includes \"${_target}\" of toolkit/${_folder}/, a folder above it")
                        endif()
                    endif()
                endif()
                continue()
            endif()
            if(NOT _quote STREQUAL "\"" OR NOT _target MATCHES "^([^/]+)/")
                continue()
            endif()
            set(_folder ${CMAKE_MATCH_1})
            if(_folder IN_LIST KESTRANE_TOOLKIT_FOLDERS)
                list(APPEND _violations "${file}: the application includes \"${_target}\" of the toolkit")
            elseif(_folder IN_LIST KESTRANE_LEAF_FOLDERS)
                # Leaves: any folder may include them.
            elseif(_folder IN_LIST KESTRANE_APP_FOLDERS)
                folder_level(${_folder} _level)
                if(NOT _own_leaf EQUAL -1)
                    list(APPEND _violations "${file}: a leaf's file includes \"${_target}\"")
                elseif(_level GREATER _own_level)
                    list(APPEND _violations "${file}: ${_owner}/ includes \"${_target}\" of ${_folder}/, a folder above it")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(_violations)
    list(LENGTH _violations _count)
    list(JOIN _violations "\n  " _text)
    message(FATAL_ERROR "Layering: ${_count} include(s) against the folder order "
        "(${KESTRANE_APP_FOLDERS}; leaves: ${KESTRANE_LEAF_FOLDERS}):\n  ${_text}")
endif()
message(STATUS "Layering: ${_checked} files follow the folder order")
