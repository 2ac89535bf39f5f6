# The README's C++ examples, compiled and run as they stand there, so that they
# cannot go stale. Every ```cpp block of README.md becomes a program linked
# against the libraries whose headers it includes, and a test Readme.<name>
# (<name>: its first included header of a library other than the platform)
# that runs it and fails on a non-zero exit status. A ```text block that is the
# next block after it is what the program leaves on a terminal: standard output
# and standard error together, carriage returns and erasing applied, colours
# left out (screen.cpp); the test compares the two byte for byte.
set(tarnik_readme "${PROJECT_SOURCE_DIR}/README.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tarnik_readme}")
file(READ "${tarnik_readme}" tarnik_readme_text)
set(tarnik_readme_dir "${CMAKE_BINARY_DIR}/readme")
get_property(tarnik_readme_libraries GLOBAL PROPERTY TARNIK_DELIVERABLES)
get_property(tarnik_readme_roots GLOBAL PROPERTY TARNIK_ROOTS)

add_executable(readme_screen "${CMAKE_CURRENT_LIST_DIR}/screen.cpp")
target_compile_options(readme_screen PRIVATE ${TARNIK_WARNINGS})

# The first fenced block whose opening fence stands after offset <at>: sets
# <prefix>_found, <prefix>_lang (the fence's language), <prefix>_body (the lines
# inside) and <prefix>_next (the offset of the line end after its closing fence).
function(tarnik_readme_block at prefix)
  string(SUBSTRING "${tarnik_readme_text}" ${at} -1 rest)
  string(FIND "${rest}" "\n```" open)
  if(open EQUAL -1)
    set(${prefix}_found FALSE PARENT_SCOPE)
    return()
  endif()
  math(EXPR open "${open} + 4")
  string(SUBSTRING "${rest}" ${open} -1 rest)
  string(FIND "${rest}" "\n" eol)
  string(SUBSTRING "${rest}" 0 ${eol} lang)
  math(EXPR eol "${eol} + 1")
  string(SUBSTRING "${rest}" ${eol} -1 rest)
  string(FIND "${rest}" "```" close)
  if(NOT close EQUAL 0)
    string(FIND "${rest}" "\n```" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "README.md: a ```${lang} block is not closed")
    endif()
    math(EXPR close "${close} + 1")
  endif()
  string(SUBSTRING "${rest}" 0 ${close} body)
  math(EXPR next "${at} + ${open} + ${eol} + ${close} + 3")
  set(${prefix}_found TRUE PARENT_SCOPE)
  set(${prefix}_lang "${lang}" PARENT_SCOPE)
  set(${prefix}_body "${body}" PARENT_SCOPE)
  set(${prefix}_next ${next} PARENT_SCOPE)
endfunction()

# Writes <file> only when its text changes, so that reconfiguring rebuilds nothing.
function(tarnik_readme_write file text)
  file(WRITE "${file}.new" "${text}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()

set(tarnik_readme_names "")
tarnik_readme_block(0 block)
while(block_found)
  if(NOT block_lang STREQUAL "cpp")
    tarnik_readme_block(${block_next} block)
    continue()
  endif()
  set(code "${block_body}")
  # Linked: the libraries whose include roots hold a header the example includes.
  string(REGEX MATCHALL "#include <[^>]+>" includes "${code}")
  set(links "")
  set(name "")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "#include <([^>]+)>" "\\1" header "${include}")
    foreach(library root IN ZIP_LISTS tarnik_readme_libraries tarnik_readme_roots)
      if(EXISTS "${root}/${header}")
        list(APPEND links ${library})
        if(NOT name AND NOT library STREQUAL "platform")
          get_filename_component(name "${header}" NAME_WE)
        endif()
      endif()
    endforeach()
  endforeach()
  list(LENGTH tarnik_readme_names count)
  if(NOT name OR name IN_LIST tarnik_readme_names)
    set(name "Example${count}")
  endif()
  list(APPEND tarnik_readme_names ${name})
  tarnik_readme_write("${tarnik_readme_dir}/${name}.cpp" "${code}")
  add_executable(readme_${name} "${tarnik_readme_dir}/${name}.cpp")
  target_link_libraries(readme_${name} PRIVATE ${links})
  # Compiled like the tests: what they check is that they build and what they print.
  target_compile_options(readme_${name} PRIVATE ${TARNIK_WARNINGS} $<$<CONFIG:Release>:${TARNIK_TEST_OPTIMIZATION}>)
  set_target_properties(readme_${name} PROPERTIES BUILD_RPATH "${TARNIK_LIBS_DIR}")

  tarnik_readme_block(${block_next} block)
  set(expected "")
  if(block_found AND block_lang STREQUAL "text")
    set(expected "${tarnik_readme_dir}/${name}.txt")
    tarnik_readme_write("${expected}" "${block_body}")
    tarnik_readme_block(${block_next} block)
  endif()
  add_test(NAME Readme.${name}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run.sh" "$<TARGET_FILE:readme_${name}>"
                   "$<TARGET_FILE:readme_screen>" ${expected})
  set_tests_properties(Readme.${name} PROPERTIES LABELS readme)
endwhile()
