/*
 * Holds the table of component types, found by name or by C++ type. Add fills both maps, and the
 * lookups return null for a type that was never added.
 */
#include "engine/core/ComponentType.h"

#include <map>
#include <unordered_map>

namespace tw::engine {

namespace {
struct Tables {
  std::map<std::string, std::unique_ptr<ComponentType>> by_name;
  std::unordered_map<std::type_index, ComponentType*> by_type;
};
// Built on first use, so Add also works from static initialisers in other source files, whatever
// order they run in.
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type, int order,
                                      std::function<std::unique_ptr<Component>()> create) {
  auto& t = tables();
  auto& slot = t.by_name[name];
  // Adding a name again overwrites the existing entry in place, so pointers handed out earlier
  // stay valid.
  if (!slot) slot = std::make_unique<ComponentType>();
  slot->name = std::move(name);
  slot->type = type;
  slot->execution_order = order;
  slot->create = std::move(create);
  t.by_type[type] = slot.get();
  return *slot;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto& t = tables();
  auto it = t.by_name.find(name);
  return it == t.by_name.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& t = tables();
  auto it = t.by_type.find(type);
  return it == t.by_type.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  // The map is ordered, so the types come out sorted by name.
  for (auto& [n, c] : tables().by_name) out.push_back(c.get());
  return out;
}

void ComponentRegistry::SetExecutionOrder(std::type_index type, int order) {
  auto& t = tables();
  auto it = t.by_type.find(type);
  if (it != t.by_type.end()) it->second->execution_order = order;
}

}  // namespace tw::engine
