# The README's C++ examples, compiled and run as they stand there, so that they
# cannot go stale. Every ```cpp block of README.md becomes a program linked
# against the libraries whose headers it includes, and a test Readme.<name>
# (<name>: its first included header of a library other than the platform)
# that runs it and fails on a non-zero exit status. A ```text block that is the
# next block after it is what the program leaves on a terminal: standard output
# and standard error together, carriage returns and erasing applied, colours
# left out (screen.cpp); the test compares the two byte for byte.
include("${CMAKE_CURRENT_LIST_DIR}/Markdown.cmake")
set(tarnik_readme "${PROJECT_SOURCE_DIR}/README.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tarnik_readme}")
file(READ "${tarnik_readme}" tarnik_readme_text)
set(tarnik_readme_dir "${CMAKE_BINARY_DIR}/readme")

add_executable(readme_screen "${CMAKE_CURRENT_LIST_DIR}/screen.cpp")
target_compile_options(readme_screen PRIVATE ${TARNIK_WARNINGS})

set(tarnik_readme_names "")
tarnik_markdown_block(README.md "${tarnik_readme_text}" 0 block)
while(block_found)
  if(NOT block_lang STREQUAL "cpp")
    tarnik_markdown_block(README.md "${tarnik_readme_text}" ${block_next} block)
    continue()
  endif()
  set(code "${block_body}")
  tarnik_markdown_links("${code}" links header)
  set(name "")
  if(header)
    get_filename_component(name "${header}" NAME_WE)
  endif()
  list(LENGTH tarnik_readme_names count)
  if(NOT name OR name IN_LIST tarnik_readme_names)
    set(name "Example${count}")
  endif()
  list(APPEND tarnik_readme_names ${name})
  tarnik_markdown_write("${tarnik_readme_dir}/${name}.cpp" "${code}")
  add_executable(readme_${name} "${tarnik_readme_dir}/${name}.cpp")
  target_link_libraries(readme_${name} PRIVATE ${links})
  # Compiled like the tests: what they check is that they build and what they print.
  target_compile_options(readme_${name} PRIVATE ${TARNIK_WARNINGS} $<$<CONFIG:Release>:${TARNIK_TEST_OPTIMIZATION}>)
  set_target_properties(readme_${name} PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")

  tarnik_markdown_block(README.md "${tarnik_readme_text}" ${block_next} block)
  set(expected "")
  if(block_found AND block_lang STREQUAL "text")
    set(expected "${tarnik_readme_dir}/${name}.txt")
    tarnik_markdown_write("${expected}" "${block_body}")
    tarnik_markdown_block(README.md "${tarnik_readme_text}" ${block_next} block)
  endif()
  add_test(NAME Readme.${name}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run.sh" "$<TARGET_FILE:readme_screen>" README.md "${expected}"
                   "$<TARGET_FILE:readme_${name}>")
  set_tests_properties(Readme.${name} PROPERTIES LABELS readme)
endwhile()
