# Fenced blocks of a Markdown page, for the tests that compile and run the
# examples of the README and of docs/guide/.

# The first fenced block of <text> (the page's text) whose opening fence stands
# after offset <at>: sets <prefix>_found, <prefix>_lang (the fence's language),
# <prefix>_body (the lines inside), <prefix>_line (the page's line number of the
# body's first line) and <prefix>_next (the offset of the line end after its
# closing fence). <page> names the page in errors.
function(tarnik_markdown_block page text at prefix)
  string(SUBSTRING "${text}" ${at} -1 rest)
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
      message(FATAL_ERROR "${page}: a ```${lang} block is not closed")
    endif()
    math(EXPR close "${close} + 1")
  endif()
  string(SUBSTRING "${rest}" 0 ${close} body)
  math(EXPR start "${at} + ${open} + ${eol}")
  string(SUBSTRING "${text}" 0 ${start} before)
  string(REGEX REPLACE "[^\n]" "" lines "${before}")
  string(LENGTH "${lines}" line)
  math(EXPR line "${line} + 1")
  math(EXPR next "${start} + ${close} + 3")
  set(${prefix}_found TRUE PARENT_SCOPE)
  set(${prefix}_lang "${lang}" PARENT_SCOPE)
  set(${prefix}_body "${body}" PARENT_SCOPE)
  set(${prefix}_line ${line} PARENT_SCOPE)
  set(${prefix}_next ${next} PARENT_SCOPE)
endfunction()

# Writes <file> only when its text changes, so that reconfiguring rebuilds nothing.
function(tarnik_markdown_write file text)
  file(WRITE "${file}.new" "${text}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()

# The suite's libraries whose include roots hold a header that <code> includes,
# in <links>; the first included header of a library other than the platform
# in <first>.
function(tarnik_markdown_links code links first)
  get_property(libraries GLOBAL PROPERTY TARNIK_DELIVERABLES)
  get_property(roots GLOBAL PROPERTY TARNIK_ROOTS)
  string(REGEX MATCHALL "#include <[^>]+>" includes "${code}")
  set(found "")
  set(name "")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "#include <([^>]+)>" "\\1" header "${include}")
    foreach(library root IN ZIP_LISTS libraries roots)
      if(EXISTS "${root}/${header}")
        list(APPEND found ${library})
        if(NOT name AND NOT library STREQUAL "platform")
          set(name "${header}")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${links} "${found}" PARENT_SCOPE)
  set(${first} "${name}" PARENT_SCOPE)
endfunction()
