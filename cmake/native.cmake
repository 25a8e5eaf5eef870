# Native tree: the platform-free logic under AddressSanitizer and UBSan,
# its unit tests and its benchmarks.
set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
target_compile_options(quorvel_core PRIVATE ${SANITIZE})

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_compile_options(unit_tests PRIVATE ${SANITIZE})
target_link_options(unit_tests PRIVATE ${SANITIZE})
target_link_libraries(unit_tests PRIVATE quorvel_core GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(unit_tests)

# A name server that never answers, for the Wine tests' hanging lookup (scripts/hanging-lookups).
add_executable(silent_nameserver tests/tools/silent_nameserver.cpp)

# Benchmarks run on an unsanitized copy of the logic, optimised, so glibc's
# checked copies apply there (the sanitized builds check every access already).
add_library(quorvel_core_bench STATIC ${QUORVEL_CORE_SOURCES})
target_include_directories(quorvel_core_bench PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(quorvel_core_bench PRIVATE -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
# Instructions per expansion, counted under callgrind by scripts/expand-count.
add_executable(expand_count bench/count/expand_count.cpp)
target_compile_options(expand_count PRIVATE -O2)
target_link_libraries(expand_count PRIVATE quorvel_core_bench)
find_package(benchmark QUIET)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(benchmark_FOUND AND BENCH_SOURCES)
    add_executable(benchmarks ${BENCH_SOURCES})
    target_compile_options(benchmarks PRIVATE -O2)
    target_link_libraries(benchmarks PRIVATE quorvel_core_bench benchmark::benchmark_main)
endif()

# libFuzzer harnesses of the parsers (clang only: make fuzz).
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND FUZZ_SOURCES)
    set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_library(quorvel_core_fuzz STATIC ${QUORVEL_CORE_SOURCES})
    target_include_directories(quorvel_core_fuzz PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(quorvel_core_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    add_custom_target(fuzzers)
    # Each harness replays its seed corpus, then fuzzes for a few seconds from
    # it; what it finds goes to the tree's fuzz-corpus and fuzz-crashes, never into the repository.
    set(FUZZ_SECONDS 2 CACHE STRING "seconds each harness fuzzes under ctest -L fuzz")
    foreach(src ${FUZZ_SOURCES})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_compile_options(${name} PRIVATE ${FUZZ_FLAGS})
        target_link_options(${name} PRIVATE ${FUZZ_FLAGS})
        target_link_libraries(${name} PRIVATE quorvel_core_fuzz)
        add_dependencies(fuzzers ${name})
        string(REGEX REPLACE "_fuzz$" "" harness ${name})
        set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${harness})
        set(scratch ${CMAKE_BINARY_DIR}/fuzz-corpus/${harness})
        file(MAKE_DIRECTORY ${scratch} ${CMAKE_BINARY_DIR}/fuzz-crashes)
        add_test(NAME fuzz.${harness}.replay COMMAND ${name} -runs=0 ${corpus})
        add_test(NAME fuzz.${harness}.run
                 COMMAND ${name} -max_total_time=${FUZZ_SECONDS} -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-crashes/${harness}- ${scratch} ${corpus})
        set_tests_properties(fuzz.${harness}.replay fuzz.${harness}.run PROPERTIES LABELS fuzz)
    endforeach()
endif()
