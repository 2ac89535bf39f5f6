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

# The standard headers the suite's headers include, precompiled once for each
# compiler: parsing them is about half of every check. run.sh adds
# refusals/<compiler>.flags, when there is one, to that compiler's command.
set(tarnik_refusal_dir "${CMAKE_BINARY_DIR}/refusals")
set(tarnik_refusal_std "")
foreach(header algorithm array atomic bit compare concepts cstddef cstdint cstring exception functional
               initializer_list iterator limits map memory new optional ranges span stdexcept string string_view
               tuple type_traits utility variant vector)
  string(APPEND tarnik_refusal_std "#include <${header}>\n")
endforeach()
set(tarnik_refusal_pchs "")
foreach(cxx IN ITEMS "${TARNIK_GXX}" "${TARNIK_CLANGXX}")
  if(NOT cxx)
    continue()
  endif()
  get_filename_component(name "${cxx}" NAME)
  set(header "${tarnik_refusal_dir}/${name}/std.hpp")
  file(CONFIGURE OUTPUT "${header}" CONTENT "${tarnik_refusal_std}")
  if(name MATCHES "clang")
    set(pch "${header}.pch")
    file(WRITE "${tarnik_refusal_dir}/${name}.flags" "-include-pch\n${pch}\n")
  else()
    # GCC takes std.hpp.gch in place of the std.hpp it includes.
    set(pch "${header}.gch")
    file(WRITE "${tarnik_refusal_dir}/${name}.flags" "-include\n${header}\n")
  endif()
  add_custom_command(OUTPUT "${pch}" COMMAND "${cxx}" -std=c++20 -fwrapv -x c++-header "${header}" -o "${pch}"
                     DEPENDS "${header}" COMMENT "Precompiling the standard headers for ${name}'s refusal checks")
  list(APPEND tarnik_refusal_pchs "${pch}")
endforeach()
add_custom_target(tarnik_refusal_pch ALL DEPENDS ${tarnik_refusal_pchs})

foreach(fixture IN LISTS tarnik_refusal_fixtures)
  get_filename_component(stem "${fixture}" NAME_WE)
  add_test(NAME Refusal.${stem}
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run.sh" "${fixture}" "${CMAKE_BINARY_DIR}/refusals.flags"
                   "${tarnik_refusal_dir}" ${TARNIK_GXX} ${TARNIK_CLANGXX})
  set_tests_properties(Refusal.${stem} PROPERTIES LABELS refusals)
endforeach()
