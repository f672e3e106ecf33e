#pragma once
// What FixData repaired in a save data record, one log line per repair naming the save and the
// field ("save \"farm\": day_time is NaN, now 6"). A damaged save can hold a great many bad
// values; after the first kMaxLines the rest are counted, and told in one line at the end.
#include <string>

#include <fmt/format.h>

namespace tw {

class FixLog {
 public:
  static constexpr int kMaxLines = 50;

  explicit FixLog(std::string save) : save_(std::move(save)) {}
  ~FixLog();
  FixLog(const FixLog&) = delete;
  FixLog& operator=(const FixLog&) = delete;

  // One repair: the field's path in the record, what it held and what was done.
  void Repaired(const std::string& field, const std::string& what);
  int Count() const { return count_; }

  // A value for a message: floats as their shortest text ("NaN" and "inf" included).
  template <class T>
  static std::string Text(const T& value) {
    return fmt::format("{}", value);
  }

 private:
  std::string save_;
  int count_ = 0;
};

}  // namespace tw
