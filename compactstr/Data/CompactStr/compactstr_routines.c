/*
 * Walks UTF-8 by lead bytes going forward and by continuation bytes going backward, so offsets and
 * code points come from the bytes alone. The index functions find an offset and then decode there,
 * the offset n standing for an absent code point. The offset and decoding routines rely on
 * well-formed input, which compactstr_is_valid_utf8 tests. For literals, compactstr_mutf8_strlen
 * runs first: its result tells whether compactstr_mutf8_trans is needed and how large a
 * destination it takes.
 */
#include "compactstr_routines.h"

#include <string.h>

static int is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

/* The sequence length a lead byte starts, trusting well-formed input. */
static uint64_t lead_length(uint8_t b) {
  if (b < 0x80) return 1;
  if ((b >> 4) == 0xE) return 3;
  if ((b >> 4) == 0xF) return 4;
  return 2;
}

/* Goes through memcpy because p may have any alignment. Byte order does not matter to the callers,
   whose mask is the same in every byte. */
static uint64_t load_word(const uint8_t* p) {
  uint64_t w;
  memcpy(&w, p, 8);
  return w;
}

uint64_t compactstr_length(const uint8_t* bytes, uint64_t n) {
  uint64_t count = 0;
  for (uint64_t i = 0; i < n; ++i) count += !is_continuation(bytes[i]);
  return count;
}

uint64_t compactstr_index_ofs(const uint8_t* bytes, uint64_t n, uint64_t i) {
  if (n == 0 || i == 0) return 0;
  if (n <= i) return n;
  uint64_t ofs = 0;
  for (;;) {
    ofs += lead_length(bytes[ofs]);
    if (i == 1) return ofs;
    --i;
    /* A code point takes at least one byte, so the index is absent once i reaches the bytes left.
       The test also keeps the next lead byte read inside n. For C3 A9 62 and i = 2, ofs becomes 2
       and i becomes 1 with one byte left, so n comes back. */
    if (ofs >= n || i >= n - ofs) return n;
  }
}

/* Here i counts from the end, 0 being the last code point. On C3 A9 62 with i = 1, pos goes 3, 2,
   0 and 0 is returned. */
uint64_t compactstr_index_ofs_rev(const uint8_t* bytes, uint64_t n, uint64_t i) {
  if (n <= i) return n;
  uint64_t pos = n;
  for (;;) {
    if (bytes[pos - 1] < 0x80)
      pos -= 1;
    else if (pos >= 2 && !is_continuation(bytes[pos - 2]))
      pos -= 2;
    else if (pos >= 3 && !is_continuation(bytes[pos - 3]))
      pos -= 3;
    else
      pos = pos >= 4 ? pos - 4 : 0;
    if (i == 0) return pos;
    --i;
    if (pos <= i) return n;
  }
}

uint32_t compactstr_ofs_cp(const uint8_t* bytes, uint64_t k) {
  uint32_t b0 = bytes[k];
  if (b0 < 0x80) return b0;
  if ((b0 >> 4) == 0xE) return ((b0 & 0x0F) << 12) | ((bytes[k + 1] & 0x3Fu) << 6) | (bytes[k + 2] & 0x3Fu);
  if ((b0 >> 4) == 0xF)
    return ((b0 & 0x07) << 18) | ((bytes[k + 1] & 0x3Fu) << 12) | ((bytes[k + 2] & 0x3Fu) << 6) |
           (bytes[k + 3] & 0x3Fu);
  return ((b0 & 0x1F) << 6) | (bytes[k + 1] & 0x3Fu);
}

/* k is the offset just past the code point. Bit 0x40 is set in a lead byte and clear in a
   continuation byte, so it tells where to stop going back. */
uint32_t compactstr_ofs_cp_rev(const uint8_t* bytes, uint64_t k) {
  uint32_t z = bytes[k - 1];
  if (z < 0x80) return z;
  uint32_t y = bytes[k - 2];
  if (y & 0x40) return ((y & 0x3F) << 6) | (z & 0x3F);
  uint32_t x = bytes[k - 3];
  if (x & 0x40) return ((x & 0x0F) << 12) | ((y & 0x3F) << 6) | (z & 0x3F);
  uint32_t w = bytes[k - 4];
  return ((w & 0x07) << 18) | ((x & 0x3F) << 12) | ((y & 0x3F) << 6) | (z & 0x3F);
}

int64_t compactstr_index_cp(const uint8_t* bytes, uint64_t n, uint64_t i) {
  uint64_t ofs = compactstr_index_ofs(bytes, n, i);
  return ofs < n ? (int64_t)compactstr_ofs_cp(bytes, ofs) : -1;
}

int64_t compactstr_index_cp_rev(const uint8_t* bytes, uint64_t n, uint64_t i) {
  uint64_t ofs = compactstr_index_ofs_rev(bytes, n, i);
  return ofs < n ? (int64_t)compactstr_ofs_cp(bytes, ofs) : -1;
}

/* Gives 0 for well-formed input, 1 for ill-formed input, and minus the number of missing bytes
   when the input ends inside a sequence: E2 alone gives -2. */
int32_t compactstr_is_valid_utf8(const uint8_t* bytes, uint64_t n) {
  uint64_t i = 0;
  while (i < n) {
    uint8_t b = bytes[i];
    uint64_t left = n - i - 1; /* bytes after the lead */
    if (b < 0x80) {
      /* Runs of ASCII a word at a time. */
      i += 1;
      while (i + 8 <= n && (load_word(bytes + i) & 0x8080808080808080ULL) == 0) i += 8;
    } else if (b >= 0xC0 && b <= 0xDF) {
      /* C0 and C1 could only start overlong forms of ASCII. */
      if ((b & 0x1E) == 0) return 1;
      if (left < 1) return -1;
      if (!is_continuation(bytes[i + 1])) return 1;
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (left < 2) return -(int32_t)(2 - left);
      uint8_t b1 = bytes[i + 1];
      /* E0 followed by less than A0 would be overlong, and ED followed by A0 or more would encode
         a surrogate. */
      if (!is_continuation(b1) || (b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 1;
      if (!is_continuation(bytes[i + 2])) return 1;
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (left < 3) return -(int32_t)(3 - left);
      uint8_t b1 = bytes[i + 1];
      /* F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would pass
         U+10FFFF. */
      if (b == 0xF4 ? (b1 < 0x80 || b1 > 0x8F) : (!is_continuation(b1) || (b == 0xF0 && b1 < 0x90))) return 1;
      if (!is_continuation(bytes[i + 2]) || !is_continuation(bytes[i + 3])) return 1;
      i += 4;
    } else {
      return 1;
    }
  }
  return 0;
}

uint64_t compactstr_ascii_length(const uint8_t* bytes, uint64_t n) {
  uint64_t i = 0;
  while (i + 8 <= n && (load_word(bytes + i) & 0x8080808080808080ULL) == 0) i += 8;
  while (i < n && bytes[i] < 0x80) ++i;
  return i;
}

/* Whole words first, then the tail byte by byte: no read past n. */
int32_t compactstr_is_ascii(const uint8_t* bytes, uint64_t n) {
  if (n <= 1) return 1;
  uint64_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (load_word(bytes + i) & 0x8080808080808080ULL) return 0;
  for (; i < n; ++i)
    if (bytes[i] & 0x80) return 0;
  return 1;
}

int64_t compactstr_mutf8_strlen(const uint8_t* literal) {
  if (literal[0] == 0) return 0;
  int64_t j = 0, pairs = 0;
  int surrogate = 0;
  while (literal[j] != 0) {
    uint8_t b = literal[j];
    if (b < 0x80) {
      j += 1;
    } else if ((b >> 4) == 0xE) {
      if (!surrogate && b == 0xED) surrogate = (literal[j + 1] & 0x20) != 0;
      j += 3;
    } else if ((b >> 4) == 0xF) {
      j += 4;
    } else {
      if (b == 0xC0 && literal[j + 1] == 0x80) ++pairs;
      j += 2;
    }
  }
  /* A non-negative result means the literal can be copied unchanged; a negative one is minus the
     translated length. Each C0 80 shrinks to one byte while a replaced surrogate keeps its three,
     so 61 C0 80 62 gives 1 - 4 = -3. */
  if (pairs == 0 && !surrogate) return j;
  return pairs - j;
}

/* Writes no terminator, so the destination needs exactly the translated length. */
void compactstr_mutf8_trans(const uint8_t* literal, uint8_t* destination) {
  uint64_t j = 0, w = 0;
  while (literal[j] != 0) {
    uint8_t b = literal[j];
    if (b < 0x80) {
      destination[w++] = b;
      j += 1;
    } else if ((b >> 4) == 0xE) {
      if (b == 0xED && (literal[j + 1] & 0x20)) {
        destination[w++] = 0xEF;
        destination[w++] = 0xBF;
        destination[w++] = 0xBD;
      } else {
        memcpy(destination + w, literal + j, 3);
        w += 3;
      }
      j += 3;
    } else if ((b >> 4) == 0xF) {
      memcpy(destination + w, literal + j, 4);
      w += 4;
      j += 4;
    } else {
      if (b == 0xC0 && literal[j + 1] == 0x80) {
        destination[w++] = 0;
      } else {
        destination[w++] = b;
        destination[w++] = literal[j + 1];
      }
      j += 2;
    }
  }
}
