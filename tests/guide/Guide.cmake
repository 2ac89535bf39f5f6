# The examples of the guides (docs/guide/*.md), compiled and run as they stand
# there, so that a page cannot drift from the code. A page's ```cpp blocks
# become one program, guide_<page>, each example in a namespace of its own with
# its includes moved to the top (one compilation per page instead of one per
# example); `guide_<page> <n>` runs the n-th example's main, which returns 0
# at its end as a program's does. An example that
# reopens a namespace of the suite or specialises a template must stand at
# global scope, so it is a program of its own, guide_<page>_<n>. The test
# Guide.<page>.<n> runs it as the README's examples are run (tests/readme/run.sh):
# status 0, and the ```text block that follows it, if any, is what it shows.
# Sharing a program could hide an include that an example lacks, so with
# TARNIK_GUIDE_ALONE each example is also checked alone (-fsyntax-only: the
# templates instantiated, no code; syntax-only.sh), in the object library
# guide_<page>_alone.
option(TARNIK_GUIDE_ALONE "Also check that each guide example compiles alone" ON)
include("${PROJECT_SOURCE_DIR}/tests/readme/Markdown.cmake")
file(GLOB tarnik_guide_pages CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/docs/guide/*.md")
set(tarnik_guide_dir "${CMAKE_BINARY_DIR}/guide")

# A guide program is compiled like the tests.
function(tarnik_guide_program target source links)
  add_executable(${target} "${source}")
  target_link_libraries(${target} PRIVATE ${links})
  target_compile_options(${target} PRIVATE ${TARNIK_WARNINGS} $<$<CONFIG:Release>:${TARNIK_TEST_OPTIMIZATION}>)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")
endfunction()

foreach(page IN LISTS tarnik_guide_pages)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${page}")
  get_filename_component(stem "${page}" NAME_WE)
  set(where "docs/guide/${stem}.md")
  file(READ "${page}" text)
  set(includes "")
  set(bodies "")
  set(cases "")
  set(page_links "")
  set(alone_sources "")
  set(n 0)
  tarnik_markdown_block(${where} "${text}" 0 block)
  while(block_found)
    if(NOT block_lang STREQUAL "cpp")
      tarnik_markdown_block(${where} "${text}" ${block_next} block)
      continue()
    endif()
    math(EXPR n "${n} + 1")
    set(code "${block_body}")
    set(line ${block_line})
    tarnik_markdown_links("${code}" links header)
    if(code MATCHES "(^|\n)[ \t]*namespace tarnik[^;\n]*\\{|template ?<>")
      set(program guide_${stem}_${n})
      tarnik_markdown_write("${tarnik_guide_dir}/${stem}_${n}.cpp" "#line ${line} \"${page}\"\n${code}")
      tarnik_guide_program(${program} "${tarnik_guide_dir}/${stem}_${n}.cpp" "${links}")
      set(command "$<TARGET_FILE:${program}>")
    else()
      string(REGEX MATCHALL "#include <[^>\n]+>" found "${code}")
      list(APPEND includes ${found})
      list(APPEND page_links ${links})
      if(TARNIK_GUIDE_ALONE)
        set(alone "${tarnik_guide_dir}/alone/${stem}_${n}.cpp")
        tarnik_markdown_write("${alone}" "#line ${line} \"${page}\"\n${code}")
        list(APPEND alone_sources "${alone}")
      endif()
      # The include lines stay as empty lines, so that the page's line numbers hold.
      string(REGEX REPLACE "(^|\n)#include <[^>\n]+>" "\\1" code "${code}")
      # Its main ends as a program's does, with status 0: a function of another name would
      # flow off its end.
      string(FIND "${code}" "\nint main(" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${where}:${line}: the example has no `int main(` at the start of a line")
      endif()
      string(SUBSTRING "${code}" 0 ${at} head)
      string(SUBSTRING "${code}" ${at} -1 tail)
      string(FIND "${tail}" "\n}" close)
      if(close EQUAL -1)
        message(FATAL_ERROR "${where}:${line}: the example's main does not end with a `}` at the start of a line")
      endif()
      string(SUBSTRING "${tail}" 0 ${close} body)
      math(EXPR close "${close} + 2")
      string(SUBSTRING "${tail}" ${close} -1 rest)
      set(code "${head}${body}\n  return 0; }${rest}")
      string(APPEND bodies "namespace tarnik_guide_${n} {\n#line ${line} \"${page}\"\n${code}}  // namespace tarnik_guide_${n}\n\n")
      string(APPEND cases "    case ${n}: return tarnik_guide::run([](auto... a) -> decltype(tarnik_guide_${n}::main(a...)) { return tarnik_guide_${n}::main(a...); }, argv[0]);\n")
      set(command "$<TARGET_FILE:guide_${stem}>" ${n})
    endif()

    tarnik_markdown_block(${where} "${text}" ${block_next} block)
    set(expected "")
    if(block_found AND block_lang STREQUAL "text")
      set(expected "${tarnik_guide_dir}/${stem}_${n}.txt")
      tarnik_markdown_write("${expected}" "${block_body}")
      tarnik_markdown_block(${where} "${text}" ${block_next} block)
    endif()
    add_test(NAME Guide.${stem}.${n}
             COMMAND bash "${PROJECT_SOURCE_DIR}/tests/readme/run.sh" "$<TARGET_FILE:readme_screen>"
                     "${where}:${line}" "${expected}" ${command})
    set_tests_properties(Guide.${stem}.${n} PROPERTIES LABELS guide)
  endwhile()

  if(bodies)
    list(REMOVE_DUPLICATES includes)
    list(REMOVE_DUPLICATES page_links)
    list(JOIN includes "\n" includes)
    tarnik_markdown_write("${tarnik_guide_dir}/${stem}.cpp" "\
// The examples of ${where}, one program: `guide_${stem} <n>` runs the n-th.
${includes}

#include <cstdlib>
#include <type_traits>

namespace tarnik_guide {
// An example's main as the program's, with no arguments.
template <class Main>
int run(Main main, char* program) {
  char* argv[] = {program, nullptr};
  if constexpr (std::is_invocable_v<Main, int, char**>) return main(1, argv);
  else return main();
}
}  // namespace tarnik_guide

${bodies}int main(int argc, char** argv) {
  switch (argc == 2 ? std::atoi(argv[1]) : 0) {
${cases}  }
  return 2;
}
")
    tarnik_guide_program(guide_${stem} "${tarnik_guide_dir}/${stem}.cpp" "${page_links}")
  endif()
  if(alone_sources)
    add_library(guide_${stem}_alone OBJECT ${alone_sources})
    target_link_libraries(guide_${stem}_alone PRIVATE ${page_links})
    target_compile_options(guide_${stem}_alone PRIVATE ${TARNIK_WARNINGS})
    set_target_properties(guide_${stem}_alone PROPERTIES
      CXX_COMPILER_LAUNCHER "${CMAKE_CURRENT_LIST_DIR}/syntax-only.sh")
    add_dependencies(guide_${stem} guide_${stem}_alone)
  endif()
endforeach()
