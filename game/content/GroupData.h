#pragma once
// A tag shared by content records: "tools", "seeds", "crafting stations"...
#include <string>

#include "engine/assets/Field.h"
#include "game/content/ContentMedia.h"

namespace tw {

class GroupData : public engine::Asset {
 public:
  std::string group_id;
  std::string title;
  SpriteMedia icon;

  template <class F>
  static void Describe(F& f) {
    f.Field("group_id", &GroupData::group_id).Field("title", &GroupData::title).Field("icon", &GroupData::icon);
  }
};

}  // namespace tw
