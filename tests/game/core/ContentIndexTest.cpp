#include "game/core/ContentIndex.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

using test::TestContent;

TEST(ContentIndex, FindsEveryIdOfEveryLengthAndNothingElse) {
  TestContent content;
  std::vector<std::string> ids;
  for (size_t n = 1; n <= 40; ++n) {
    std::string id;
    for (size_t i = 0; i < n; ++i) id += static_cast<char>('a' + (i * 7 + n) % 26);
    ids.push_back(id);
    content.Item(id);
  }
  ContentIndex index;
  index.Refresh();
  for (const std::string& id : ids) {
    ASSERT_EQ(index.Item(id), ItemData::Get(id)) << id;
    // The same length with one byte changed, at the front, in the middle and at the end.
    for (size_t at : {size_t{0}, id.size() / 2, id.size() - 1}) {
      std::string near = id;
      near[at] = '#';
      EXPECT_EQ(index.Item(near), nullptr) << near;
    }
    EXPECT_EQ(index.Item(id + "x"), nullptr);
  }
  EXPECT_EQ(index.Item(""), nullptr);
}

TEST(ContentIndex, FollowsTheCataloguesAsTheyChange) {
  TestContent content;
  ContentIndex index;
  index.Refresh();
  EXPECT_EQ(index.Item("hoe"), nullptr);
  ItemData& hoe = content.Item("hoe");
  content.Construction("fence");
  index.Refresh();
  EXPECT_EQ(index.Item("hoe"), &hoe);
  EXPECT_EQ(index.Construction("fence"), ConstructionData::Get("fence"));
  EXPECT_NE(index.Construction("fence"), nullptr);

  // The same object under another id, as when a catalogue is refilled with new assets at the
  // old addresses: the index answers as the catalogue does.
  hoe.id = "rake";
  ItemData::item_dict.clear();
  ItemData::item_dict.emplace("rake", &hoe);
  index.Refresh();
  EXPECT_EQ(index.Item("hoe"), nullptr);
  EXPECT_EQ(index.Item("rake"), &hoe);
}

}  // namespace
}  // namespace tw
