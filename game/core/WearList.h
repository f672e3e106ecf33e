#pragma once
// The records of one save map that can wear, with their content, for the wear pass. Of a big
// save's 100,000 dropped items most never spoil, and finding that out again every frame (reading
// each record's id and looking it up) costs more than the wear itself. The list is built again
// when the map changed (its stamp: any insert, erase, copy or move), or the content was read
// again (the index's generation). A record's id is written only where the record is made, and
// replacing a record is an insert_or_assign, which changes the stamp.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/OrderedMap.h"

namespace tw {

template <class Record, class Content>
class WearList {
 public:
  struct Entry {
    const std::string* uid;  // the map's key
    Record* record;
    const Content* content;
  };

  // content_of(record) is the record's content or null; wears(content) whether a record of that
  // content can ever change or run out.
  template <class ContentOf, class Wears>
  const std::vector<Entry>& Of(OrderedMap<std::string, Record>& map, uint64_t generation, const ContentOf& content_of,
                               const Wears& wears) {
    if (map.stamp() != stamp_ || generation != generation_) {
      entries_.clear();
      for (auto& [uid, record] : map)
        if (const Content* content = content_of(record); content && wears(*content))
          entries_.push_back({&uid, &record, content});
      stamp_ = map.stamp();
      generation_ = generation;
    }
    return entries_;
  }

 private:
  std::vector<Entry> entries_;
  uint64_t stamp_ = 0;  // no map has it
  uint64_t generation_ = 0;
};

}  // namespace tw
