# Declares the suite's libraries, their tests and benchmarks.
#
# Every library is one shared library written to <build>/tarnik_lang.libs,
# a target that carries what a user of it needs (include roots, C++20,
# -fwrapv, the libraries it links) with the alias tarnik::<name>. Its sources
# are the .cpp/.c files under its include root, found by glob, so that adding
# a module needs no change here.

get_filename_component(TARNIK_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(TARNIK_LIBS_DIR "${CMAKE_BINARY_DIR}/tarnik_lang.libs")

# Warnings for our own code only, never pushed onto users.
set(TARNIK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

# A library's sources are compiled in batches too (see TARNIK_UNITY_TESTS
# below): they share most of their headers, which a batch parses and
# instantiates once; argwise's twelve files take 19 s of CPU instead of 68,
# and batches of 16 cost the libraries 5% less than batches of 8.
set(TARNIK_UNITY_LIBRARIES 16 CACHE STRING "Library sources per unity batch (0: no batches)")

# tarnik_deliverable(<name> [LINKS <library>...] [DEPS <target>...]
#                    [ALONE <source>...] [UNITY_TESTS])
# declares the library whose sources lie under <name>/ (its include root), and
# its tests when tests/<name>/ has any (compiled in unity batches with
# UNITY_TESTS, see below). ALONE names sources (relative to the root) that
# cannot share a batch with the library's others.
function(tarnik_deliverable name)
  cmake_parse_arguments(ARG "UNITY_TESTS" "" "LINKS;DEPS;ALONE" ${ARGN})
  set(root "${TARNIK_SOURCE_DIR}/${name}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.c")
  # A header-only library still gets a shared library, so that it can be loaded.
  if(NOT sources)
    set(sources "${TARNIK_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} SHARED ${sources})
  add_library(tarnik::${name} ALIAS ${name})
  # Added to a user's project, a library is built only when something links it.
  if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  if(TARNIK_UNITY_LIBRARIES GREATER 1)
    tarnik_unity(${name} ${TARNIK_UNITY_LIBRARIES} ${sources})
    list(TRANSFORM ARG_ALONE PREPEND "${root}/")
    set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_include_directories(${name} PUBLIC
    "$<BUILD_INTERFACE:${root}>" "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tarnik>")
  target_compile_features(${name} PUBLIC cxx_std_20)
  # Fixed-width integers wrap on overflow, as the libraries' templates expect
  # wherever they are instantiated.
  target_compile_options(${name} PUBLIC -fwrapv PRIVATE ${TARNIK_WARNINGS})
  set(links ${ARG_LINKS})
  if(NOT name STREQUAL "platform")
    list(APPEND links platform)
  endif()
  target_link_libraries(${name} PUBLIC ${links} ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    LIBRARY_OUTPUT_DIRECTORY "${TARNIK_LIBS_DIR}"
    BUILD_RPATH "${TARNIK_LIBS_DIR}"
    INSTALL_RPATH "$ORIGIN")
  set_property(GLOBAL APPEND PROPERTY TARNIK_DELIVERABLES ${name})
  set_property(GLOBAL APPEND PROPERTY TARNIK_ROOTS "${root}")
  tarnik_tests(${name} ${ARG_UNITY_TESTS})
endfunction()

# Standard and GoogleTest headers that nearly every test file includes,
# parsed once per test program into a precompiled header. Only system headers:
# our own keep the order their includers give them. A build with a compiler
# launcher (ccache) does without: ccache does not cache compilations that use
# one, and caching whole files saves more.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(TARNIK_PCH OFF)
else()
  set(TARNIK_PCH ON)
endif()
set(TARNIK_TEST_PCH <gtest/gtest.h> <algorithm> <cstdint> <functional> <limits> <memory>
    <optional> <stdexcept> <string> <string_view> <tuple> <utility> <vector>)

# The test files of a library declared with UNITY_TESTS are compiled in
# batches of TARNIK_UNITY_TESTS files (a unity build: one compiler run per
# batch, in file name order), which parses the headers and emits the
# instances the files share once per batch instead of once per file. The
# files of a batch share one translation unit, so the helpers in their
# anonymous namespaces need distinct names, and a `using namespace` reaches
# the files after it. A file that cannot share (what it tests is its own
# include order, say) says so in a line starting "// Compiled alone:" and is
# compiled on its own. 0 or 1 turns batching off.
set(TARNIK_UNITY_TESTS 16 CACHE STRING "Test files per unity batch (0: no batches)")

# The test programs' precompiled header, built by a target of its own with
# their flags (the optimisation, -fwrapv, C++20 with extensions, GoogleTest's
# definitions, -Wpedantic, which changes the predefined macros): reused from a
# test program, it would make every other wait for that one. One per
# optimisation level the test files are compiled at.
function(tarnik_test_pch target optimization)
  add_library(${target} OBJECT "${TARNIK_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(${target} PRIVATE GTest::gtest)
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_compile_options(${target} PRIVATE -fwrapv ${TARNIK_WARNINGS} $<$<CONFIG:Release>:${optimization}>)
  target_precompile_headers(${target} PRIVATE ${TARNIK_TEST_PCH})
endfunction()

# tarnik_unity(<target> <batch size> <source>...) compiles the target's
# sources in batches, leaving out those whose first lines say
# "// Compiled alone: <why>".
function(tarnik_unity target size)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" alone REGEX "^// Compiled alone:" LIMIT_COUNT 1)
    if(alone)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One test program from tests/<name>/*.cpp (and *.c, C code the tests call).
# In release builds test programs are built at TARNIK_TEST_OPTIMIZATION: -Og
# (-O1 for Clang) still inlines small functions, so the large cases run
# quickly, and spends less time optimising instances that run once. CI builds
# them with Clang at -O0 (see scripts/test.sh). The libraries they test keep the
# build type's flags.
set(TARNIK_TEST_OPTIMIZATION -Og CACHE STRING "Optimisation of the test programs in release builds")
# A test file whose cases run long (a million elements, say) says so in a line
# starting "// Long cases:". Where TARNIK_LONG_TEST_OPTIMIZATION is set and
# differs from TARNIK_TEST_OPTIMIZATION, such files are compiled at that level
# instead, in batches of their own: at -O0 those cases run several times as long
# as at -O1, more than the -O1 compilation of their files costs (CI sets -O1).
set(TARNIK_LONG_TEST_OPTIMIZATION "" CACHE STRING
    "Optimisation of the test files with long cases in release builds (empty: as the others)")
function(tarnik_tests name unity)
  if(NOT TARNIK_TESTS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${TARNIK_SOURCE_DIR}/tests/${name}/*.cpp"
       "${TARNIK_SOURCE_DIR}/tests/${name}/*.c")
  if(TARNIK_THREAD_SANITIZE)
    # It replaces operator new, which ThreadSanitizer's runtime defines.
    list(FILTER sources EXCLUDE REGEX "/HandOverTest\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  set(longSources "")
  if(TARNIK_LONG_TEST_OPTIMIZATION AND NOT TARNIK_LONG_TEST_OPTIMIZATION STREQUAL TARNIK_TEST_OPTIMIZATION)
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" long REGEX "^// Long cases:" LIMIT_COUNT 1)
      if(long)
        list(APPEND longSources "${source}")
      endif()
    endforeach()
    list(REMOVE_ITEM sources ${longSources})
  endif()
  add_executable(${name}_tests ${sources})
  tarnik_test_sources(${name}_tests ${name} "${TARNIK_TEST_OPTIMIZATION}" tarnik_test_pch ${unity} ${sources})
  if(longSources)
    add_library(${name}_long_tests OBJECT ${longSources})
    tarnik_test_sources(${name}_long_tests ${name} "${TARNIK_LONG_TEST_OPTIMIZATION}" tarnik_long_test_pch ${unity}
                        ${longSources})
    target_link_libraries(${name}_tests PRIVATE ${name}_long_tests)
  endif()
  target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
  set_target_properties(${name}_tests PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# How the test files of library <name> in <target> (the test program or the
# object library of its long cases) are compiled: at <optimization> in release
# builds, with the precompiled header <pch> built at that level, in batches
# when <unity> is set.
function(tarnik_test_sources target name optimization pch unity)
  set(sources ${ARGN})
  target_include_directories(${target} PRIVATE "${TARNIK_SOURCE_DIR}/tests")
  # GCC's uninitialised-value analysis reports false positives when optimising
  # the tests' template instances; the libraries keep the warning.
  target_compile_options(${target} PRIVATE ${TARNIK_WARNINGS} $<$<CONFIG:Release>:${optimization}>
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  # One precompiled header per optimisation level serves every test program.
  # C sources go without it, and outside the batches (a batch of C sources
  # would take the C++ header).
  set(cSources ${sources})
  list(FILTER cSources INCLUDE REGEX "\\.c$")
  if(cSources)
    set_source_files_properties(${cSources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(TARNIK_PCH)
    if(NOT TARGET ${pch})
      tarnik_test_pch(${pch} "${optimization}")
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
  if(unity AND TARNIK_UNITY_TESTS GREATER 1)
    tarnik_unity(${target} ${TARNIK_UNITY_TESTS} ${sources})
    # GCC takes a test fixture in an anonymous namespace of an included file
    # for a header's, which a batch's files are not.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
  endif()
  target_link_libraries(${target} PRIVATE ${name} GTest::gtest GTest::gmock)
endfunction()

# Every bench/<name>.cpp becomes the program bench_<name>, linked with every
# library it may use. All are built with the same flags, so they share one
# precompiled header of the standard and Google Benchmark headers. Peers'
# headers kept outside the project (for comparisons only, see
# ../shared/third_party/README.md) are on the include path when their folder
# exists; rows that need them are left out otherwise.
set(TARNIK_THIRD_PARTY_DIR "${TARNIK_SOURCE_DIR}/../shared/third_party" CACHE PATH
    "Headers of peer libraries the benchmarks compare against")
function(tarnik_benchmarks)
  set(peers "")
  set(peerDefinitions "")
  if(EXISTS "${TARNIK_THIRD_PARTY_DIR}/immer/immer/map.hpp")
    list(APPEND peers "${TARNIK_THIRD_PARTY_DIR}/immer")
    list(APPEND peerDefinitions TARNIK_HAVE_IMMER)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${TARNIK_SOURCE_DIR}/bench/*.cpp")
  unset(first)
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    if(TARNIK_BENCHMARKS_CHECK_ONLY)
      # The source alone, not the precompiled header it shares.
      add_library(bench_${stem} OBJECT "${source}")
      set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS -fsyntax-only)
    else()
      add_executable(bench_${stem} "${source}")
    endif()
    target_compile_options(bench_${stem} PRIVATE ${TARNIK_WARNINGS})
    target_link_libraries(bench_${stem} PRIVATE ${ARGN} benchmark::benchmark fmt::fmt)
    target_include_directories(bench_${stem} SYSTEM PRIVATE ${peers})
    target_compile_definitions(bench_${stem} PRIVATE ${peerDefinitions})
    set_target_properties(bench_${stem} PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")
    if(TARNIK_PCH AND NOT first)
      set(first bench_${stem})
      target_precompile_headers(${first} PRIVATE <benchmark/benchmark.h> <algorithm> <cstdint> <memory>
                                <string> <utility> <vector>)
    elseif(TARNIK_PCH)
      target_precompile_headers(bench_${stem} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()

# Installs every library's headers under include/tarnik/ (the folder the
# targets put on their users' include path) and its shared library, and the
# package files that make find_package(tarnik) give the tarnik::<name> targets
# (with the find module of GMP they need). Only a top-level build installs:
# added to a user's project, the suite builds only the libraries linked there.
function(tarnik_install)
  get_property(libraries GLOBAL PROPERTY TARNIK_DELIVERABLES)
  get_property(roots GLOBAL PROPERTY TARNIK_ROOTS)
  foreach(root IN LISTS roots)
    install(DIRECTORY "${root}/" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tarnik"
            FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h")
  endforeach()
  install(TARGETS ${libraries} EXPORT tarnikTargets
          LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/tarnik_lang.libs")
  set(config_dir "${CMAKE_INSTALL_LIBDIR}/cmake/tarnik")
  install(EXPORT tarnikTargets NAMESPACE tarnik:: DESTINATION "${config_dir}")
  configure_package_config_file("${TARNIK_SOURCE_DIR}/cmake/tarnikConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/tarnikConfig.cmake" INSTALL_DESTINATION "${config_dir}")
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/tarnikConfigVersion.cmake"
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES "${PROJECT_BINARY_DIR}/tarnikConfig.cmake" "${PROJECT_BINARY_DIR}/tarnikConfigVersion.cmake"
          "${TARNIK_SOURCE_DIR}/cmake/FindGMP.cmake" DESTINATION "${config_dir}")
  tarnik_install_pkg_config(${libraries})
endfunction()

# For builds without CMake (make, Meson): a pkg-config file tarnik-<name>.pc
# per library, whose Requires are the libraries it links and whose flags are
# those its target carries. Its paths are relative to the file, so the prefix
# can move, as the CMake package can; the programs it links find the libraries
# through their run path.
function(tarnik_install_pkg_config)
  set(pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  file(RELATIVE_PATH rel "/prefix/${pc_dir}" "/prefix")
  string(REGEX REPLACE "/$" "" rel "${rel}")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(TARNIK_PC_GMPXX QUIET gmpxx)
  endif()
  foreach(name IN LISTS ARGN)
    get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
    set(requires "")
    set(cflags "")
    set(libs "")
    foreach(link IN LISTS links)
      if(link STREQUAL "Threads::Threads")
        # -lpthread, not -pthread, in Libs: pkgconf joins a run of flags it
        # does not know (-pthread beside -Wl,-rpath) into one and leaves its
        # spaces unescaped, which breaks a prefix whose path holds a space.
        string(APPEND cflags " -pthread")
        string(APPEND libs " -lpthread")
      elseif(link MATCHES "^GMP::")
        if(TARNIK_PC_GMPXX_FOUND)
          list(APPEND requires gmpxx)
        else()
          string(APPEND libs " -lgmpxx -lgmp")
        endif()
      else()
        list(APPEND requires tarnik-${link})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES requires)
    list(JOIN requires " " requires)
    configure_file("${TARNIK_SOURCE_DIR}/cmake/tarnik.pc.in" "${PROJECT_BINARY_DIR}/pkgconfig/tarnik-${name}.pc" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/tarnik-${name}.pc" DESTINATION "${pc_dir}")
  endforeach()
endfunction()
