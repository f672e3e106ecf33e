/*
 * Keeps the program-wide tables of asset kinds: one by name, which owns each AssetType, and one by
 * C++ type, which points into the first.
 */
#include "engine/assets/Asset.h"

#include <map>
#include <unordered_map>

namespace tw::engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<AssetType>> by_name;
  std::unordered_map<std::type_index, AssetType*> by_type;
};
Tables& tables() {
  // Built on first use, so registrations run by static initialisers in other source files find it
  // ready in whatever order they run.
  static Tables t;
  return t;
}
}  // namespace

AssetType& AssetRegistry::Add(std::string name, std::type_index type) {
  auto& t = tables();
  auto& slot = t.by_name[name];
  // A name added again reuses its AssetType, so pointers already handed out by Find stay valid.
  if (!slot) slot = std::make_unique<AssetType>();
  slot->name = std::move(name);
  slot->type = type;
  t.by_type[type] = slot.get();
  return *slot;
}

const AssetType* AssetRegistry::Find(const std::string& name) {
  auto it = tables().by_name.find(name);
  return it == tables().by_name.end() ? nullptr : it->second.get();
}

const AssetType* AssetRegistry::Find(std::type_index type) {
  auto it = tables().by_type.find(type);
  return it == tables().by_type.end() ? nullptr : it->second;
}

std::vector<const AssetType*> AssetRegistry::All() {
  std::vector<const AssetType*> out;
  for (auto& [n, a] : tables().by_name) out.push_back(a.get());
  return out;
}

}  // namespace tw::engine
