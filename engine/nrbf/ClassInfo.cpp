/*
 * Draws indices from one atomic counter, so concurrent callers get different ones.
 */
#include "engine/nrbf/ClassInfo.h"

#include <atomic>

namespace tw::engine::nrbf {

uint32_t NewClassIndex() {
  static std::atomic<uint32_t> next{0};
  return next++;
}

}  // namespace tw::engine::nrbf
