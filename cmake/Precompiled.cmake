# With JP_PCH, our targets share two precompiled headers of the heavy library headers: one for
# libraries and programs, one that adds the test framework for test binaries. Each is compiled
# once, in a small object library of its own, and reused by every target.
option(JP_PCH "Precompile the heavy library headers once for all targets" ON)
set(jp_pch_headers <nlohmann/json.hpp> <fmt/format.h> <functional> <memory> <optional> <string>
  <string_view> <vector>)
if(JP_PCH)
  set(jp_pch_stub ${CMAKE_BINARY_DIR}/jp_pch_stub.cpp)
  file(WRITE ${jp_pch_stub} "// Hosts the shared precompiled headers.\n")
  add_library(jp_pch OBJECT ${jp_pch_stub})
  target_link_libraries(jp_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
  target_precompile_headers(jp_pch PRIVATE ${jp_pch_headers})
  # The same language flags as the targets that reuse it, or the compiler refuses the header.
  jp_warnings(jp_pch)
  add_library(jp_test_pch OBJECT ${jp_pch_stub})
  target_link_libraries(jp_test_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt GTest::gtest GTest::gmock)
  target_precompile_headers(jp_test_pch PRIVATE ${jp_pch_headers} <gtest/gtest.h> <gmock/gmock.h>)
  jp_warnings(jp_test_pch)
endif()

# jp_precompile(TARGET [TEST]) gives a target the shared precompiled header, when JP_PCH is on.
function(jp_precompile target)
  if(NOT JP_PCH)
    return()
  endif()
  # g++ 12 loses the system-header mark of library code that comes from a precompiled header, so
  # the false positives of libstdc++'s own inlined memcpy (std::string's operator+) surface.
  target_compile_options(${target} PRIVATE
    "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
  # The header includes these libraries, so its users build with their flags too.
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
  if(ARGV1 STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM jp_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM jp_pch)
  endif()
endfunction()
