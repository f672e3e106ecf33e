#pragma once
// The common base of every world object that stands for a piece of content: dropped items
// (Item), constructions (Construction), plants and characters. It keeps the one registry of
// all of them and answers the content catalogue's questions about the world (how many objects
// of a content there are, which, and making a new one).
//
// Each kind extends OnCreate (calling the base first) and Unlist, and tells through
// GetData what it is and through CountsInScene whether it is there for the counts.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class CraftData;
class PlayerCharacter;
class Selectable;
class UniqueID;

class Craftable : public engine::Component {
 public:
  engine::Ref<Selectable> cselect;  // found at creation
  engine::Ref<UniqueID> unique_id;  // found at creation
  // Spawned from a save record or made at run time (it has a record of its own); else placed
  // in the scene by the designers.
  bool was_spawned = false;

  bool HasUID() const;
  const std::string& GetUID() const;

  // Every live craftable of every kind, in creation order.
  static inline RegistryList<Craftable> craftable_list;

  // The content this object stands for; none for a kind without one.
  virtual const CraftData* GetData() const { return nullptr; }
  // Whether the counts see it: an item always, a construction or plant once built, a character
  // while alive.
  virtual bool CountsInScene() const { return true; }

  // Removes the object the way its kind requires: a destructible dies (with its loot), an item
  // is destroyed with its bookkeeping, anything else selectable is destroyed through it.
  void Destroy();
  glm::vec3 GetPosition() const;

  // ---- registry queries: strictly nearer than range; the earlier entry wins a tie
  static Craftable* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<Craftable*>& GetAll() { return craftable_list.Items(); }
  // Objects of exactly that content that count (see CountsInScene), strictly within range.
  static int CountSceneObjects(const CraftData* data);
  static int CountSceneObjects(const CraftData* data, glm::vec3 pos, float range);
  static int CountObjectInRadius(const CraftData* data, glm::vec3 pos, float range) {
    return CountSceneObjects(data, pos, range);
  }
  // Objects of exactly that content, whatever their state.
  static std::vector<engine::Object*> GetAllObjectsOf(const CraftData* data);
  // A new finished object of the content's kind at pos; none for content of no world kind.
  // The owner is not used by any kind.
  static engine::Object* Create(const CraftData* data, glm::vec3 pos, PlayerCharacter* owner = nullptr);

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  // A designer-placed object that the save data lists as taken or destroyed.
  bool IsRemovedSceneObject() const;
  // Leaves the registries at once (each kind adds its own), for an object that is removed during
  // the frame; the destruction hook calls it too.
  virtual void Unlist();

 private:
  int craftable_slot_ = -1;
};

}  // namespace tw
