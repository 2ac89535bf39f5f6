# The platform's character tables, generated at build time from the Unicode
# character database (Debian package unicode-data) by the host program built
# from cmake/UnicodeTables.cpp. Sets TARNIK_CHAR_TABLES to the generated source.

set(TARNIK_UNICODE_DATA "/usr/share/unicode/UnicodeData.txt"
    CACHE FILEPATH "UnicodeData.txt of the Unicode character database")
if(NOT EXISTS "${TARNIK_UNICODE_DATA}")
  message(FATAL_ERROR "${TARNIK_UNICODE_DATA} not found: install the Debian package unicode-data "
                      "(scripts/setup.sh does) or set TARNIK_UNICODE_DATA")
endif()

# Built when the platform library is, for its tables.
add_executable(unicode_tables EXCLUDE_FROM_ALL "${CMAKE_CURRENT_LIST_DIR}/UnicodeTables.cpp")
target_compile_features(unicode_tables PRIVATE cxx_std_20)
set(TARNIK_CHAR_TABLES "${PROJECT_BINARY_DIR}/generated/CharTables.cpp")
# Ninja makes an output's folder, Make does not.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/generated")
add_custom_command(
  OUTPUT "${TARNIK_CHAR_TABLES}"
  COMMAND unicode_tables "${TARNIK_UNICODE_DATA}" "${TARNIK_CHAR_TABLES}"
  DEPENDS unicode_tables "${TARNIK_UNICODE_DATA}"
  COMMENT "Generating the Unicode character tables"
  VERBATIM)
