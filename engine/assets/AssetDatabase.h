#pragma once
// Every content asset under a folder: one JSON object per file with its "kind" and fields.
//
// Loading runs in two passes so assets may refer to each other across files and folders: the
// first creates each asset from its kind and names it by its file stem, the second reads the
// fields. Both passes run on a few workers; fields that load media or templates, whose caches
// belong to the main thread, are read on the calling thread. Assets are named, listed and their
// problems reported in path order, so lists built from the database are stable. Every
// problem (malformed JSON, unknown kind or field, wrong type, unknown enum name, a reference
// that names nothing or the wrong kind) is collected with file and field. An asset with a
// problem is left out of the lookups and lists; it is kept alive all the same, since assets read
// before the problem was found may already point at it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ReadContext.h"

namespace tw::engine {

class AssetDatabase {
 public:
  AssetDatabase() = default;
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Templates named by assets; set before loading (references to templates fail without it).
  std::function<const ObjectTemplate*(const std::string& name)> find_template;

  // Replaces the contents with every *.json under root, subfolders included.
  void LoadFolder(const std::filesystem::path& root);
  void Clear();

  const std::filesystem::path& root() const { return root_; }
  const std::vector<DataError>& errors() const { return errors_; }

  // By asset name (file stem); null when absent or broken.
  Asset* Find(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(Find(name));
  }

  // Loaded assets in path order.
  size_t size() const { return entries_.size(); }
  Asset& at(size_t i) const { return *entries_[i].asset; }
  // Path relative to the root, with '/' separators ("Items/Tools/hoe.json").
  const std::string& RelativePath(size_t i) const { return entries_[i].relative; }

  // Every asset of that class (subclasses included) under a folder of the root ("" for all),
  // subfolders included, in path order.
  template <class T>
  std::vector<T*> AllOf(const std::string& folder = "") const {
    std::vector<T*> out;
    for (const auto& e : entries_)
      if (InFolder(e.relative, folder))
        if (auto* t = dynamic_cast<T*>(e.asset.get())) out.push_back(t);
    return out;
  }

  static bool InFolder(const std::string& relative, const std::string& folder);

 private:
  struct Entry {
    std::string relative;
    std::unique_ptr<Asset> asset;
  };
  std::filesystem::path root_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, Asset*> by_name_;
  std::vector<DataError> errors_;
  std::vector<std::unique_ptr<Asset>> graveyard_;
};

}  // namespace tw::engine
