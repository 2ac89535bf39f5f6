/* Byte-level UTF-8 routines of compact strings: plain functions over a byte
 * pointer and a length. None allocates, and none reads outside the n bytes
 * it is given. */
#ifndef COMPACTSTR_ROUTINES_H
#define COMPACTSTR_ROUTINES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint64_t compactstr_length(const uint8_t* bytes, uint64_t n);
uint64_t compactstr_index_ofs(const uint8_t* bytes, uint64_t n, uint64_t i);
uint64_t compactstr_index_ofs_rev(const uint8_t* bytes, uint64_t n, uint64_t i);
uint32_t compactstr_ofs_cp(const uint8_t* bytes, uint64_t k);
uint32_t compactstr_ofs_cp_rev(const uint8_t* bytes, uint64_t k);
int64_t compactstr_index_cp(const uint8_t* bytes, uint64_t n, uint64_t i);
int64_t compactstr_index_cp_rev(const uint8_t* bytes, uint64_t n, uint64_t i);
int32_t compactstr_is_valid_utf8(const uint8_t* bytes, uint64_t n);
uint64_t compactstr_ascii_length(const uint8_t* bytes, uint64_t n);
int32_t compactstr_is_ascii(const uint8_t* bytes, uint64_t n);
int64_t compactstr_mutf8_strlen(const uint8_t* literal);
void compactstr_mutf8_trans(const uint8_t* literal, uint8_t* destination);

#ifdef __cplusplus
}
#endif

#endif
