#include "engine/nrbf/HashSize.h"

namespace tw::engine::nrbf {
namespace {

// The sizes a dictionary grows through, measured with Mono: each is the first prime of the
// runtime's table that is at least twice the one before.
constexpr int32_t kSizes[] = {3,      7,      17,     37,      89,      197,     431,     919,     1931,    4049,
                              8419,   17519,  36353,  75431,   156437,  324449,  672827,  1395263, 2893249, 5999471};

bool IsPrime(int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

}  // namespace

int32_t HashSize(int32_t count) {
  if (count <= 0) return 0;
  int64_t size = 0;
  for (const int32_t s : kSizes) {
    size = s;
    if (count <= s) return s;
  }
  // Past the table the runtime takes the next prime above twice the size (skipping primes one
  // above a multiple of 101, which its hash handles badly), up to its largest array.
  constexpr int64_t kMax = 0x7FEFFFFD;
  while (size < count) {
    int64_t p = (2 * size) | 1;
    if (p > kMax) return static_cast<int32_t>(kMax);
    while (!IsPrime(p) || (p - 1) % 101 == 0) p += 2;
    size = p;
  }
  return static_cast<int32_t>(size);
}

}  // namespace tw::engine::nrbf
