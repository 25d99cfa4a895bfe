# Sets OUT to the C++ sources below the given folders.
function(tarrowick_sources out)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A precompiled header that other targets reuse. It holds third-party headers only, so it never goes stale.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
function(tarrowick_precompiled name)
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> ${ARGN})
endfunction()
tarrowick_precompiled(precompiled)
tarrowick_precompiled(precompiled-engine)
tarrowick_precompiled(precompiled-tests <gtest/gtest.h>)
target_link_libraries(precompiled-tests PRIVATE GTest::gtest Threads::Threads)
target_compile_options(precompiled-engine PRIVATE -O2)
# The engine's header must see the same definitions as the engine's sources.
target_link_libraries(precompiled-engine PRIVATE PkgConfig::Platform Threads::Threads)

# One layer of src/: a static library over the folder of that name, which may use the layers listed after it.
function(tarrowick_layer name)
  tarrowick_sources(sources ${name})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC fmt::fmt ${ARGN})
  if(name STREQUAL "engine")
    target_compile_options(engine PRIVATE -O2)
    target_precompile_headers(engine REUSE_FROM precompiled-engine)
  else()
    target_precompile_headers(${name} REUSE_FROM precompiled)
  endif()
endfunction()
