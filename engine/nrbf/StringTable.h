#pragma once
// The strings written so far and their object ids, so a repeated string becomes a reference.
// Open addressing over views of the caller's strings: no copy and no allocation per string.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tw::engine::nrbf {

class StringTable {
 public:
  void Clear();
  // The id of an equal string already added, or 0.
  int32_t Find(std::string_view s, uint64_t hash) const;
  void Add(std::string_view s, uint64_t hash, int32_t id);
  static uint64_t Hash(std::string_view s);

 private:
  struct Slot {
    uint64_t hash = 0;
    const char* data = nullptr;
    uint32_t size = 0;
    int32_t id = 0;  // 0 marks an empty slot; object ids of strings are positive
  };
  void Grow();

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace tw::engine::nrbf
