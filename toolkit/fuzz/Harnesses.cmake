# The fuzzing harnesses: every fuzz/NAME_fuzz.cpp is one libFuzzer program NAME_fuzz over the
# toolkit's libraries, with its seed inputs in fuzz/corpus/NAME/. A harness is added by dropping
# in those two; nothing here names one.
#
# Each is also a CTest test (fuzz.NAME) that runs it briefly: KESTRANE_FUZZ_SECONDS each. What a
# run learns goes to the build folder's fuzz/corpus/NAME (read before the seeds next time), what
# it finds to fuzz/findings/; the seeds in the repository are only read.
set(KESTRANE_FUZZ_SECONDS 3 CACHE STRING "Seconds each harness runs in the tests")

file(GLOB _harnesses CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(harness IN LISTS _harnesses)
    get_filename_component(_name ${harness} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" _name ${_name})
    add_executable(${_name}_fuzz ${harness})
    target_include_directories(${_name}_fuzz PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    target_compile_options(${_name}_fuzz PRIVATE ${KESTRANE_WARNINGS})
    target_link_libraries(${_name}_fuzz PRIVATE ${_below})
    target_link_options(${_name}_fuzz PRIVATE -fsanitize=fuzzer)

    set(_learned ${CMAKE_BINARY_DIR}/fuzz/corpus/${_name})
    file(MAKE_DIRECTORY ${_learned} ${CMAKE_BINARY_DIR}/fuzz/findings)
    set(_seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/${_name})
    add_test(NAME fuzz.${_name}
        COMMAND ${_name}_fuzz -max_total_time=${KESTRANE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            -print_final_stats=1 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/findings/${_name}-
            ${_learned} ${_seeds})
    set_tests_properties(fuzz.${_name} PROPERTIES
        ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1")
endforeach()
