/*
 * Logs the first 50 repairs as they happen and leaves the rest to the destructor: 53 repairs end
 * with "3 more".
 */
#include "game/core/FixLog.h"

#include <spdlog/spdlog.h>

namespace tw {

FixLog::~FixLog() {
  if (count_ > kMaxLines)
    spdlog::warn("save \"{}\": {} more values repaired ({} in all)", save_, count_ - kMaxLines, count_);
}

void FixLog::Repaired(const std::string& field, const std::string& what) {
  if (++count_ <= kMaxLines) spdlog::warn("save \"{}\": {} {}", save_, field, what);
}

}  // namespace tw
