# Mistakes a user's program must be refused for at compile time: one test per
# fixture in this folder (run.sh says what each checks), compiled by every C++
# compiler at hand with the suite's include roots as system headers.
get_property(tarnik_refusal_roots GLOBAL PROPERTY TARNIK_ROOTS)
list(TRANSFORM tarnik_refusal_roots PREPEND "-isystem")
# (not a compiler's own directory: as -isystem it would reorder the standard headers)
if(GMP_INCLUDE_DIR AND NOT GMP_INCLUDE_DIR IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  list(APPEND tarnik_refusal_roots "-isystem${GMP_INCLUDE_DIR}")
endif()
list(JOIN tarnik_refusal_roots "\n" tarnik_refusal_flags)
file(WRITE "${CMAKE_BINARY_DIR}/refusals.flags" "${tarnik_refusal_flags}\n")

file(GLOB tarnik_refusal_fixtures CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
find_program(TARNIK_GXX g++)
find_program(TARNIK_CLANGXX clang++)
foreach(fixture IN LISTS tarnik_refusal_fixtures)
  get_filename_component(stem "${fixture}" NAME_WE)
  add_test(NAME Refusal.${stem}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run.sh" "${fixture}" "${CMAKE_BINARY_DIR}/refusals.flags"
                   ${TARNIK_GXX} ${TARNIK_CLANGXX})
  set_tests_properties(Refusal.${stem} PROPERTIES LABELS refusals)
endforeach()
