#include "game/core/WorldRegrowth.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/content/CraftData.h"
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
  if (!FindRegrowPosition(pos)) return;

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

bool WorldRegrowth::FindRegrowPosition(glm::vec3& pos) const {
  const glm::vec3 centre = transform().GetPosition();
  bool valid = false;
  for (int i = 0; i < kPositionAttempts; ++i) {
    const float angle = glm::radians(engine::Rand().Range(0.0f, 360.0f));
    const float dist = engine::Rand().Range(0.0f, range);
    pos = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * dist;
    glm::vec3 ground;
    if (PhysicsTool::FindGroundPosition(pos, kGroundSearch, valid_floor, ground)) pos.y = ground.y;
    engine::RaycastHit hit;
    valid = PhysicsTool::RaycastCollisionLayer(pos + kUp * kFootRaise, -kUp * kFootReach, valid_floor, hit) &&
            HasRoom(pos);
    if (valid) return true;
  }
  return valid;
}

// A floor alone is not enough: a tree must not grow back inside a wall, a chest built since or
// the player standing there. Anything solid that is not the floor takes the spot.
bool WorldRegrowth::HasRoom(glm::vec3 pos) const {
  const engine::LayerMask obstacles(~valid_floor.bits);
  return engine::Physics::OverlapSphere(pos + kUp * (kRoomRadius + kRoomLift), kRoomRadius, obstacles).empty();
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
  engine::Object* made = Craftable::Create(content, data.pos);
  if (!made) return nullptr;
  made->transform.SetRotation(data.rot);
  made->transform.SetLocalScale(made->transform.GetLocalScale() * data.scale);
  return made;
}

}  // namespace tw
