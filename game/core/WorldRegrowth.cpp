#include "game/core/WorldRegrowth.h"

#include <cmath>
#include <typeinfo>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/assets/Field.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/ComponentType.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNav.h"
#include "game/core/UniqueID.h"
#include "game/player/PhysicsTool.h"
#include "game/world/Craftable.h"
#include "game/world/Destructible.h"
#include "game/world/Item.h"
#include "game/world/Selectable.h"

namespace tw {

// After the objects it watches (selectables -30, items 0), so they are found at creation.
TW_REGISTER_COMPONENT(WorldRegrowth, 10)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kGroundSearch = 10.0f;  // from this far above, as far below
constexpr float kFootRaise = 0.5f;
constexpr float kFootReach = 1.0f;
constexpr float kRoomLift = 0.15f;  // the free space starts this far above the floor, clear of its bumps

constexpr int kTemplateDepth = 8;      // variants of variants, and no further

const engine::ObjectTemplate* TemplateOf(const CraftData& content) {
  if (const ConstructionData* c = content.GetConstruction()) return c->construction_prefab.tmpl;
  if (const PlantData* p = content.GetPlant()) return p->plant_prefab.tmpl;
  if (const ItemData* i = content.GetItem()) return i->item_prefab.tmpl;
  if (const CharacterData* ch = content.GetCharacter()) return ch->character_prefab.tmpl;
  return nullptr;
}

// The WorldRegrowth entry of a template's root, or of the template it is a variant of.
const nlohmann::json* RegrowthEntry(const engine::ObjectTemplate* tmpl) {
  for (int depth = 0; tmpl && depth < kTemplateDepth; ++depth) {
    const nlohmann::json& root = tmpl->root;
    if (!root.is_object()) return nullptr;
    if (const auto it = root.find("components"); it != root.end() && it->is_array())
      for (const nlohmann::json& c : *it)
        if (c.is_object() && c.value("component", std::string()) == "WorldRegrowth") return &c;
    const auto base = root.find("template");
    if (base == root.end() || !base->is_string() || !tmpl->library) return nullptr;
    tmpl = tmpl->library->Find(base->get<std::string>());
  }
  return nullptr;
}

}  // namespace

void WorldRegrowth::OnCreate() {
  engine::Object& self = object();
  unique_id = self.GetComponent<UniqueID>();
  craftable = self.GetComponent<Craftable>();
  item = self.GetComponent<Item>();
  select = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  if (type != WorldRegrowthType::OnDeath) return;
  if (Destructible* d = destruct.Get()) d->onDeath.Add(this, [this] { SpawnRegrow(); });
  if (Item* i = item.Get()) i->onDestroy.Add(this, [this] { SpawnRegrow(); });
  // Without either, the object goes through its selectable (a bush picked bare, a plant cut).
  if (Selectable* s = select.Get(); s && !item && !destruct) s->onDestroy.Add(this, [this] { SpawnRegrow(); });
}

void WorldRegrowth::OnStart() {
  if (type == WorldRegrowthType::OnCreate) SpawnRegrow();
}

void WorldRegrowth::SpawnRegrow() {
  PlayerData* pdata = PlayerData::Get();
  const Craftable* owner = craftable.Get();
  const CraftData* data = owner ? owner->GetData() : nullptr;
  const UniqueID* uid = unique_id.Get();
  if (!pdata || !data || !uid || !uid->HasUID() || pdata->HasWorldRegrowth(uid->unique_id)) return;
  if (CountOthersInRange(data) >= max) return;

  glm::vec3 pos;
  if (!FindRegrowPosition(transform().GetPosition(), range, valid_floor, pos)) return;

  const engine::Transform& t = transform();
  glm::quat rot = t.GetRotation();
  if (random_rotation) {
    const glm::vec3 euler = t.GetEulerAngles();
    rot = engine::Transform::Euler({euler.x, engine::Rand().Range(0.0f, 360.0f), 0.0f});
  }
  const float scale = random_scale ? engine::Rand().Range(kMinScale, kMaxScale) : 1.0f;
  CreateRegrowthData(uid->unique_id, data, SceneNav::GetCurrentScene(), pos, rot, scale, duration, probability);
}

int WorldRegrowth::CountOthersInRange(const CraftData* data) const {
  const glm::vec3 pos = transform().GetPosition();
  const Craftable* self = craftable.Get();
  int count = 0;
  for (const Craftable* c : Craftable::GetAll())
    if (c != self && c->GetData() == data && c->CountsInScene() && glm::distance(c->GetPosition(), pos) < range) ++count;
  return count;
}

bool WorldRegrowth::FindRegrowPosition(glm::vec3 centre, float range, engine::LayerMask floor, glm::vec3& pos) {
  bool valid = false;
  for (int i = 0; i < kPositionAttempts; ++i) {
    const float angle = glm::radians(engine::Rand().Range(0.0f, 360.0f));
    const float dist = engine::Rand().Range(0.0f, range);
    pos = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * dist;
    glm::vec3 ground;
    if (PhysicsTool::FindGroundPosition(pos, kGroundSearch, floor, ground)) pos.y = ground.y;
    engine::RaycastHit hit;
    valid = PhysicsTool::RaycastCollisionLayer(pos + kUp * kFootRaise, -kUp * kFootReach, floor, hit) &&
            HasRoom(pos, floor);
    if (valid) return true;
  }
  return valid;
}

// A floor alone is not enough: a tree must not grow back inside a wall, a chest built since or
// the player standing there. Anything solid that is not the floor takes the spot.
bool WorldRegrowth::HasRoom(glm::vec3 pos, engine::LayerMask floor) {
  const engine::LayerMask obstacles(~floor.bits);
  return engine::Physics::OverlapSphere(pos + kUp * (kRoomRadius + kRoomLift), kRoomRadius, obstacles).empty();
}

void WorldRegrowth::SettingsOf(const CraftData& content, float& range, engine::LayerMask& floor) {
  // The entry read through the component's own fields, as an instance of the template would be.
  WorldRegrowth settings;
  const nlohmann::json* entry = RegrowthEntry(TemplateOf(content));
  if (const engine::ComponentType* type = engine::ComponentRegistry::Find(typeid(WorldRegrowth)); entry && type) {
    std::vector<engine::DataError> checked_at_load;  // the template's own check reported them
    engine::ReadContext ctx;
    ctx.errors = &checked_at_load;
    engine::ReadFields(*entry, type->self(&settings), type->fields, ctx, {"component", "enabled"});
  }
  range = settings.range;
  floor = settings.valid_floor;
}

WorldRegrowthData* WorldRegrowth::CreateRegrowthData(const std::string& uid, const CraftData* item,
                                                     const std::string& scene, glm::vec3 pos, glm::quat rot,
                                                     float scale, float duration, float probability) {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !item || uid.empty()) return nullptr;
  WorldRegrowthData data;
  data.data_id = item->id;
  data.uid = uid;
  data.scene = scene;
  data.pos = pos;
  data.rot = rot;
  data.scale = scale;
  data.time = duration;
  data.probability = probability;
  pdata->AddWorldRegrowth(uid, data);
  return pdata->GetWorldRegrowth(uid);
}

engine::Object* WorldRegrowth::SpawnRegrowth(const WorldRegrowthData& data) {
  const CraftData* content = CraftData::Get(data.data_id);
  if (!content || data.scene != SceneNav::GetCurrentScene()) return nullptr;
  if (!(engine::Rand().Value() < data.probability)) return nullptr;
  // The spot had room when the regrowth was scheduled; something may stand there since (a
  // chest built, a crate dropped, the player): then another is drawn round it, as then.
  glm::vec3 pos = data.pos;
  float range = 0.0f;
  engine::LayerMask floor;
  SettingsOf(*content, range, floor);
  if (!HasRoom(pos, floor) && !FindRegrowPosition(data.pos, range, floor, pos)) return nullptr;
  engine::Object* made = Craftable::Create(content, pos);
  if (!made) return nullptr;
  made->transform.SetRotation(data.rot);
  made->transform.SetLocalScale(made->transform.GetLocalScale() * data.scale);
  return made;
}

}  // namespace tw
