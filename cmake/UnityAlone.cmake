# Files that clash with another in a batch (a helper of the same name in an anonymous namespace, a
# macro left defined) are listed one per line, relative to a source folder, in a UnityAlone.txt
# and compiled alone; lines starting with # are comments.
function(kestrane_compile_alone list_file source_dir)
    file(STRINGS ${list_file} _alone REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    foreach(_file IN LISTS _alone)
        set_source_files_properties(${source_dir}/${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
endfunction()
