# One interface target carries the warning flags, so every target opts in the same way.
add_library(a5_warnings INTERFACE)
target_compile_options(a5_warnings INTERFACE
  -Wall
  -Wextra
  -Wpedantic
  -Wshadow               # a local hiding a member is a classic grid-handler slip
  -Wnon-virtual-dtor
  -Wold-style-cast
  -Wcast-align
  -Woverloaded-virtual
  -Wimplicit-fallthrough
  -Wconversion           # a time or a coordinate silently narrowed is a wrong picture or a wrong schedule
  $<$<BOOL:${A5_WERROR}>:-Werror>)

# Helper for GoogleTest targets: one executable per area, discovered by ctest.
include(GoogleTest)
function(a5_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest a5_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
