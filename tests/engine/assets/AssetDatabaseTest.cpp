#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Field.h"
#include "engine/assets/ObjectTemplate.h"

namespace tw::engine {
namespace {

namespace fs = std::filesystem;

// Enough files that the load spreads over workers, as the game's content does.
constexpr int kCrates = 300;

// A media kind whose loader notes the thread it ran on; names starting "ok" load.
struct Chime {
  std::string path;
};

struct Wrap {
  Media<Chime> chime;
  int layers = 1;
  template <class F>
  static void Describe(F& f) {
    f.Field("chime", &Wrap::chime).Field("layers", &Wrap::layers);
  }
};

struct Crate : Asset {
  int count = 0;
  std::string label;
  Crate* next = nullptr;
  std::vector<const Crate*> others;
  Media<Chime> chime;
  TemplateRef shape;
  std::vector<Wrap> wraps;
  template <class F>
  static void Describe(F& f) {
    f.Field("count", &Crate::count, {0, 100})
        .Field("label", &Crate::label)
        .Field("next", &Crate::next)
        .Field("others", &Crate::others)
        .Field("chime", &Crate::chime)
        .Field("shape", &Crate::shape)
        .Field("wraps", &Crate::wraps);
  }
};
TW_REGISTER_ASSET(Crate)

std::string CrateName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "crate_%03d", i);
  return name;
}

class AssetDatabaseLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("tw_asset_db_" + std::to_string(::getpid()));
    fs::remove_all(root);
    MediaLibrary::ClearCache();
    MediaLibrary::SetLoader<Chime>([this](const std::string& path, std::string& error) -> std::shared_ptr<Chime> {
      Note();
      if (path.rfind("ok", 0) != 0) {
        error = "not a chime";
        return nullptr;
      }
      return std::make_shared<Chime>(Chime{path});
    });
    db.find_template = [this](const std::string& name) -> const ObjectTemplate* {
      Note();
      return name == "Box" ? &box : nullptr;
    };
  }
  void TearDown() override {
    MediaLibrary::ClearCache();
    fs::remove_all(root);
  }
  void Note() {
    std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  // Crates spread over folders so that path order differs from number order.
  static std::string CratePath(int i) { return "Set" + std::to_string(i % 7) + "/" + CrateName(i) + ".json"; }
  Crate* Get(int i) const { return db.Find<Crate>(CrateName(i)); }

  fs::path root;
  AssetDatabase db;
  ObjectTemplate box;
  std::mutex mutex;
  std::set<std::thread::id> threads;
};

// Each crate names one that comes later by path and one that came earlier, and loads a chime,
// a template and a wrapped chime: the references point at the very assets, and what only the
// main thread may load was loaded on it.
TEST_F(AssetDatabaseLoad, ReferencesResolveAcrossFilesInEitherOrder) {
  for (int i = 0; i < kCrates; ++i)
    Write(CratePath(i), "{\"kind\": \"Crate\", \"count\": " + std::to_string(i % 100) + ", \"next\": \"" +
                            CrateName((i + 1) % kCrates) + "\", \"others\": [\"" + CrateName((i + kCrates - 1) % kCrates) +
                            "\", \"" + CrateName(i) + "\"], \"chime\": \"ok/" + std::to_string(i) +
                            "\", \"shape\": \"Box\", \"wraps\": [{\"chime\": \"ok/w" + std::to_string(i) +
                            "\", \"layers\": 2}]}");
  db.LoadFolder(root);
  ASSERT_TRUE(db.errors().empty()) << db.errors().front().ToString();
  ASSERT_EQ(db.size(), static_cast<size_t>(kCrates));
  for (int i = 0; i < kCrates; ++i) {
    const Crate* c = Get(i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->count, i % 100);
    EXPECT_EQ(c->next, Get((i + 1) % kCrates)) << i;
    ASSERT_EQ(c->others.size(), 2u);
    EXPECT_EQ(c->others[0], Get((i + kCrates - 1) % kCrates)) << i;
    EXPECT_EQ(c->others[1], c);
    ASSERT_TRUE(c->chime);
    EXPECT_EQ(c->chime->path, "ok/" + std::to_string(i));
    EXPECT_EQ(c->shape.tmpl, &box);
    ASSERT_EQ(c->wraps.size(), 1u);
    EXPECT_EQ(c->wraps[0].chime->path, "ok/w" + std::to_string(i));
    EXPECT_EQ(c->wraps[0].layers, 2);
  }
  // Listed in path order: Set0 first, crate_000 before crate_007.
  EXPECT_EQ(db.RelativePath(0), "Set0/crate_000.json");
  EXPECT_EQ(db.RelativePath(1), "Set0/crate_007.json");
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Problems found on the workers and on the main thread come out in the order of the files and,
// within a file, of its keys; the broken assets leave the lookups, and the rest still point at
// them. The same content loads to the same list again.
TEST_F(AssetDatabaseLoad, ErrorsKeepTheOrderOfFilesAndKeys) {
  auto makes_none = [](int i) { return i == 1 || i == 8; };
  for (int i = 0; i < kCrates; ++i) {
    const int next = (i + 1) % kCrates;
    std::string fields = "\"next\": \"" + (i % 50 == 5 ? std::string("nobody") : CrateName(next)) + "\"";
    if (makes_none(next)) fields = "\"label\": \"last\"";
    if (i % 50 == 3)  // keys are read in name order: chime and wraps on the main thread, around two
      fields += ", \"count\": 500, \"chime\": \"bad\", \"label\": 7, \"wraps\": [{\"chime\": \"bad2\"}]";
    if (i % 50 == 4) fields += ", \"shape\": \"Sphere\"";  // only a main-thread field is wrong
    Write(CratePath(i), "{\"kind\": \"Crate\", " + fields + "}");
  }
  Write(CratePath(1), "{\"kind\": \"Crate\", \"next\": ");
  Write(CratePath(8), "{\"kind\": \"Barrel\"}");
  Write("Set9/crate_002.json", "{\"kind\": \"Crate\"}");
  db.LoadFolder(root);

  auto shown = [&](const std::string& relative) { return (root / relative).generic_string(); };
  // What keeps a file from making its asset comes first, in path order; then the fields.
  std::vector<std::string> expected = {
      shown(CratePath(1)) + ": malformed JSON at line 1",
      shown(CratePath(8)) + ": /kind: unknown kind \"Barrel\"",
      shown("Set9/crate_002.json") + ": another asset is already named \"crate_002\" (" + shown(CratePath(2)) + ")",
  };
  std::vector<std::pair<std::string, int>> by_path;
  for (int i = 0; i < kCrates; ++i) by_path.emplace_back(CratePath(i), i);
  std::sort(by_path.begin(), by_path.end());
  for (const auto& [relative, i] : by_path) {
    const std::string file = shown(relative);
    if (i % 50 == 3) {
      expected.push_back(file + ": /chime: cannot use media \"bad\": not a chime");
      expected.push_back(file + ": /count: 500 is out of range: from 0 to 100");
      expected.push_back(file + ": /label: expected a string, got an integer");
      expected.push_back(file + ": /wraps/0/chime: cannot use media \"bad2\": not a chime");
    }
    if (i % 50 == 4) expected.push_back(file + ": /shape: no template \"Sphere\"");
    if (i % 50 == 5) expected.push_back(file + ": /next: \"nobody\" names no asset");
  }
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& error : db.errors()) out.push_back(error.ToString());
    return out;
  };
  std::vector<std::string> first = texts();
  ASSERT_EQ(first.size(), expected.size());
  for (size_t e = 0; e < expected.size(); ++e) EXPECT_EQ(first[e].rfind(expected[e], 0), 0u) << first[e] << "\nexpected " << expected[e];

  for (int i = 0; i < kCrates; ++i) EXPECT_EQ(Get(i) == nullptr, makes_none(i) || i % 50 == 3 || i % 50 == 4 || i % 50 == 5) << i;
  // crate_002 names crate_003, which is broken: the pointer stays good. The first file keeps
  // the name.
  ASSERT_NE(Get(2), nullptr);
  EXPECT_EQ(Get(2)->file, shown(CratePath(2)));
  ASSERT_NE(Get(2)->next, nullptr);
  EXPECT_EQ(Get(2)->next->name, "crate_003");

  MediaLibrary::ClearCache();
  db.LoadFolder(root);
  EXPECT_EQ(texts(), first);
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace tw::engine
