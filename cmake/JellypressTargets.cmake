# Shared target helpers: warnings for our own code and one GoogleTest binary per subsystem.

function(jp_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    # g++ 12 reports false overlaps in std::string's operator+ at -O3 (its own inlined memcpy).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# jp_test(NAME sources... LIBS libs...) builds one GoogleTest binary and registers its tests with CTest.
function(jp_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  jp_warnings(${name})
  jp_precompile(${name} TEST)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE JP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "JP_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# jp_bench(NAME sources... LIBS libs...) builds one Google Benchmark binary.
function(jp_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_UNPARSED_ARGUMENTS})
  jp_warnings(${name})
  jp_precompile(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
