# Declares the suite's deliverables, their tests and benchmarks.
#
# Every deliverable is one shared library written to <build>/tarnik_lang.libs.
# Its sources are the .cpp/.c files under its include root, found by glob so
# that adding a module needs no change here.

set(TARNIK_LIBS_DIR "${CMAKE_BINARY_DIR}/tarnik_lang.libs")

# tarnik_deliverable(<name> ROOT <include root> [LINKS <deliverable>...] [DEPS <target>...])
function(tarnik_deliverable name)
  cmake_parse_arguments(ARG "" "ROOT" "LINKS;DEPS" ${ARGN})
  if(NOT ARG_ROOT)
    message(FATAL_ERROR "tarnik_deliverable(${name}): ROOT is required")
  endif()
  set(root "${CMAKE_SOURCE_DIR}/${ARG_ROOT}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.c")
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  set(links ${ARG_LINKS})
  if(NOT name STREQUAL "platform")
    list(APPEND links platform)
  endif()
  target_link_libraries(${name} PUBLIC ${links} ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${TARNIK_LIBS_DIR}"
    BUILD_RPATH "${TARNIK_LIBS_DIR}")
  # A header-only deliverable still gets a library, so that it can be loaded.
  if(NOT sources)
    target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
endfunction()

# tarnik_tests(<deliverable>): one test program from tests/<deliverable>/*.cpp.
function(tarnik_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name}_tests PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# Every bench/<name>.cpp becomes the program bench_<name>, linked with every
# deliverable it may use.
function(tarnik_benchmarks)
  if(NOT TARNIK_BENCHMARKS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    add_executable(bench_${stem} "${source}")
    target_link_libraries(bench_${stem} PRIVATE ${ARGN} benchmark::benchmark fmt::fmt)
    set_target_properties(bench_${stem} PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")
  endforeach()
endfunction()
