# The fuzzing harnesses: every fuzz/NAME_fuzz.cpp is one libFuzzer program NAME_fuzz over the
# toolkit's libraries, with its seed inputs in fuzz/corpus/NAME/. A harness is added by dropping
# in those two; nothing here names one.
#
# Each is also a CTest test (fuzz.NAME) that runs it briefly from its seeds alone:
# KESTRANE_FUZZ_RUNS inputs each, from a fixed seed, what it learns kept only until the next brief
# run (in fuzz/brief/NAME of the build folder). A count, not a time: every machine and every rerun
# walks the same inputs, so a faster machine meets nothing a slower one does not. Findings go to
# fuzz/findings/. The seeds in the repository are only read; scripts/fuzz runs longer, by time,
# and keeps what it learns in fuzz/corpus/NAME.
set(KESTRANE_FUZZ_RUNS 2000 CACHE STRING "Inputs each harness runs in the tests")

file(GLOB _harnesses CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(harness IN LISTS _harnesses)
    get_filename_component(_name ${harness} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" _name ${_name})
    add_executable(${_name}_fuzz ${harness})
    target_include_directories(${_name}_fuzz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_options(${_name}_fuzz PRIVATE ${KESTRANE_WARNINGS})
    target_link_libraries(${_name}_fuzz PRIVATE ${_below})
    target_link_options(${_name}_fuzz PRIVATE -fsanitize=fuzzer)

    set(_brief ${CMAKE_BINARY_DIR}/fuzz/brief/${_name})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/findings)
    set(_seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/${_name})
    # The time-out and memory limit end a hang or a runaway only: the slowest input of these runs
    # takes under a second and the largest harness peaks at about 250 MB.
    add_test(NAME fuzz.${_name}
        COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && shift && exec \"$@\"" fuzz ${_brief}
            $<TARGET_FILE:${_name}_fuzz> -seed=1 -runs=${KESTRANE_FUZZ_RUNS} -timeout=10
            -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/findings/${_name}- ${_brief} ${_seeds})
    set_tests_properties(fuzz.${_name} PROPERTIES
        ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endforeach()
