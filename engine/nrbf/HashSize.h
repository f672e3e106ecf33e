#pragma once
// The bucket count a .NET Dictionary has after count insertions into an empty one. The formatter
// writes it as "HashSize"; writing the same number keeps our bytes identical to what Mono
// writes for the same map, and a reader sizes its table from it.
#include <cstdint>

namespace tw::engine::nrbf {

int32_t HashSize(int32_t count);

}  // namespace tw::engine::nrbf
