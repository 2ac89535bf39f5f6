/* Plain C that works on memory lent to it by the foreign-memory arrays. */
#include <stddef.h>
#include <stdint.h>

/* x[i] = x[i] * k + i for every i, in place. */
void storable_interop_scale(int64_t* x, size_t n, int64_t k) {
  for (size_t i = 0; i < n; ++i) x[i] = x[i] * k + (int64_t)i;
}

/* The sum of n doubles. */
double storable_interop_sum(const double* x, size_t n) {
  double s = 0;
  for (size_t i = 0; i < n; ++i) s += x[i];
  return s;
}

/* Booleans laid out as 4-byte integers: sets the odd positions to 7. */
void storable_interop_mark_odd(int32_t* b, size_t n) {
  for (size_t i = 1; i < n; i += 2) b[i] = 7;
}
