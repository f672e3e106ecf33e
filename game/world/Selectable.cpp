#include "game/world/Selectable.h"

#include <algorithm>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/AssetData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"
#include "game/core/UniqueID.h"
#include "game/fx/ItemMergeFX.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TooltipTarget.h"
#include "game/world/Destructible.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Soil.h"

namespace tw {

// After the uids (-40), before the world objects that query the registries at creation.
TW_REGISTER_COMPONENT(Selectable, -30)

namespace {

SelectableIndex& Index() {
  static SelectableIndex index;
  return index;
}

PlayerUI* HudOf(const PlayerCharacter* character) { return character ? PlayerUI::Get(character->player_id) : nullptr; }

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] {
    Selectable::selectable_list.Clear();
    Selectable::active_list.Clear();
    Index().Clear();
    Selectable::fx_parent.Reset();
  });
  return true;
}();

// The object's game behaviours, as opposed to the engine's parts (renderers, colliders,
// bodies, sounds) which the distance pass must leave alone. The engine layer is everything in
// tw::engine, whose mangled names (Itanium ABI, GCC and Clang) start like this.
bool IsGameBehaviour(const engine::Component& c) {
  return !std::string_view(typeid(c).name()).starts_with("N2tw6engine");
}

// IsActiveAndEnabled, spelled with the inline accessors: this runs for every entry of a walk.
bool IsLive(const Selectable& s) {
  return s.IsEnabled() && !s.IsDestroying() && s.object().IsActiveInHierarchy();
}

// The walk over active_list that defines every nearest query: strictly nearer than the best so
// far, which starts at range, so the earlier entry keeps a tie and a candidate exactly at range
// loses. The candidate's own filter goes first: it reads only the selectable, and most
// candidates of a group or hover search fail it.
template <class Accept, class Distance>
Selectable* WalkActiveList(float range, const Accept& accept, const Distance& distance) {
  Selectable* best = nullptr;
  float min_dist = range;
  for (Selectable* s : Selectable::active_list.Raw()) {
    if (!s || !accept(*s) || !IsLive(*s)) continue;
    const float d = distance(*s);
    if (d < min_dist) {
      min_dist = d;
      best = s;
    }
  }
  return best;
}

bool UseIndex(glm::vec3 pos) { return !Selectable::linear_queries && SelectableIndex::Covers(pos); }

// Measured from the selectable's position.
template <class Accept>
Selectable* NearestToPosition(glm::vec3 pos, float range, const Accept& accept) {
  if (UseIndex(pos)) return Index().Nearest(pos, range, [&](const Selectable& s) { return accept(s) && IsLive(s); });
  return WalkActiveList(range, accept, [pos](const Selectable& s) { return glm::distance(s.GetPosition(), pos); });
}

float InteractDistance(const Selectable& s, glm::vec3 pos, float surface_extra) {
  return glm::distance(s.GetClosestInteractPoint(pos), pos) + (s.surface ? surface_extra : 0.0f);
}

// Measured from the interact point, surface_extra further for surfaces.
template <class Accept>
Selectable* NearestToInteractPoint(glm::vec3 pos, float range, float surface_extra, const Accept& accept) {
  const auto distance = [pos, surface_extra](const Selectable& s) { return InteractDistance(s, pos, surface_extra); };
  if (UseIndex(pos))
    return Index().Nearest(
        pos, range, [&](const Selectable& s) { return accept(s) && IsLive(s); }, distance, surface_extra);
  return WalkActiveList(range, accept, distance);
}

}  // namespace

// ---- queries -------------------------------------------------------------------------------

Selectable* Selectable::GetNearest(glm::vec3 pos, float range) {
  return NearestToPosition(pos, range, [](const Selectable&) { return true; });
}

Selectable* Selectable::GetNearestHover(glm::vec3 pos, float range) {
  return NearestToPosition(pos, range, [](const Selectable& s) { return s.is_hovered; });
}

Selectable* Selectable::GetNearestAutoInteract(glm::vec3 pos, float range) {
  Selectable* nearest =
      NearestToInteractPoint(pos, range, 2.0f, [](const Selectable& s) { return s.CanAutoInteract(); });
  // A tile under a plant is nearer than the plant on it, which stands a little higher; the plant is
  // what its actions are for.
  Selectable* over = Soil::StandIn(nearest);
  return over != nearest && over->CanAutoInteract() ? over : nearest;
}

Selectable* Selectable::GetNearestGroup(const GroupData* group, glm::vec3 pos, float range) {
  return NearestToInteractPoint(pos, range, 1.0f, [group](const Selectable& s) { return s.HasGroup(group); });
}

Selectable* Selectable::GetNearestGroup(const std::vector<const GroupData*>& mgroups, glm::vec3 pos, float range) {
  return NearestToInteractPoint(pos, range, 1.0f, [&mgroups](const Selectable& s) { return s.HasGroup(mgroups); });
}

Selectable* Selectable::GetByUID(const std::string& uid) { return FindByUID(active_list, uid); }

// ---- use -----------------------------------------------------------------------------------

void Selectable::Use(PlayerCharacter* character, glm::vec3 pos) {
  if (!IsEnabled()) return;
  PlayerUI* hud = HudOf(character);
  ItemSlot* slot = hud ? hud->GetSelectedSlot() : nullptr;
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  const MAction* merge = item ? item->FindMergeAction(this) : nullptr;
  const SAction* automatic = FindAutoAction(character);

  if (merge && merge->CanDoAction(character, slot, this)) {
    merge->DoAction(character, slot, this);
    // The action may have taken the HUD away with a scene change.
    if (PlayerUI* ui = HudOf(character)) ui->CancelSelection();
  } else if (automatic && automatic->CanDoAction(character, this)) {
    automatic->DoAction(character, this);
  } else if (!actions.empty()) {
    // The menu lists the actions that can run now; it may be empty when only automatic ones exist.
    if (ActionSelector* menu = character ? ActionSelector::Get(character->player_id) : nullptr)
      menu->Show(character, this, pos);
  }
  onUse.Invoke(character);
}

const SAction* Selectable::FindAutoAction(PlayerCharacter* character) {
  for (const SAction* action : actions)
    if (action && action->IsAuto() && action->CanDoAction(character, this)) return action;
  return nullptr;
}

// ---- switching -----------------------------------------------------------------------------

void Selectable::SetActive(bool visible, bool turn_off_gameobject) {
  if (is_active == visible || (dont_optimize && !visible)) return;
  if (turn_off_gameobject) {
    if (!always_run_scripts) object().SetActive(visible);
    SetEnabled(visible);
    is_active = visible;
    is_hovered = false;
  } else {
    SetEnabled(visible);
    is_active = visible;
    is_hovered = false;
    if (!always_run_scripts)
      for (auto& script : scripts)
        if (script) script->SetEnabled(visible);
  }
  if (visible)
    EnterActiveList();
  else
    LeaveActiveList();
}

void Selectable::EnterActiveList() {
  if (active_slot_ >= 0) return;
  active_list.Add(this, active_slot_);
  Index().Insert(*this);
}

void Selectable::LeaveActiveList() {
  if (active_slot_ < 0) return;
  active_list.Remove(active_slot_);
  Index().Erase(*this);
}

void Selectable::Destroy(float delay) {
  runtime().Destroy(object(), delay);
  onDestroy.Invoke();
}

// ---- places --------------------------------------------------------------------------------

glm::vec3 Selectable::GetPosition() const { return transf->GetPosition(); }

const std::string& Selectable::GetUID() const {
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

bool Selectable::IsInUseRange(glm::vec3 pos) const {
  return glm::distance(GetClosestInteractPoint(pos), pos) <= use_range;
}

glm::vec3 Selectable::GetClosestInteractPoint(glm::vec3 pos) const {
  return surface ? GetClosestPoint(pos) : GetPosition();
}

glm::vec3 Selectable::GetClosestPoint(glm::vec3 pos) const {
  glm::vec3 best = GetPosition();
  float best_dist = glm::distance(best, pos);
  for (const auto& ref : colliders) {
    const engine::Collider* collider = ref.Get();
    if (!collider) continue;
    const engine::Bounds box = collider->GetBounds();
    if (box.IsEmpty()) continue;  // not in the physics world (inactive)
    const glm::vec3 p = glm::clamp(pos, box.min, box.max);
    const float d = glm::distance(p, pos);
    if (d < best_dist) {
      best = p;
      best_dist = d;
    }
  }
  return best;
}

bool Selectable::IsNearCamera(float distance) const {
  std::optional<glm::vec3> target = CameraTarget();
  return target && glm::distance(GetPosition(), *target) < distance;
}

std::optional<glm::vec3> Selectable::CameraTarget() {
  if (const TheCamera* rig = TheCamera::Get()) return rig->GetTargetPos();
  // A scene without the camera rig: where the drawing camera looks at the ground plane, or the
  // camera itself when it looks up.
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const glm::vec3 eye = camera->transform().GetPosition();
  const glm::vec3 forward = camera->transform().Forward();
  if (forward.y < -1e-4f) return eye + forward * (-eye.y / forward.y);
  return eye;
}

// ---- groups --------------------------------------------------------------------------------

void Selectable::AddGroup(const GroupData* group) {
  if (!HasGroup(group)) active_groups.push_back(group);
}

void Selectable::RemoveGroup(const GroupData* group) { std::erase(active_groups, group); }

bool Selectable::HasGroup(const GroupData* group) const {
  return std::find(active_groups.begin(), active_groups.end(), group) != active_groups.end();
}

bool Selectable::HasGroup(const std::vector<const GroupData*>& mgroups) const {
  for (const GroupData* g : mgroups)
    if (HasGroup(g)) return true;
  return false;
}

// ---- lifecycle -----------------------------------------------------------------------------

void Selectable::OnCreate() {
  engine::Object& self = object();
  destruct = self.GetComponent<Destructible>();
  unique_id = self.GetComponent<UniqueID>();
  tooltip = self.GetComponent<TooltipTarget>();
  colliders.clear();
  for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>()) colliders.emplace_back(c);

  transf = &self.transform;
  selectable_list.Add(this, list_slot_);
  EnterActiveList();
  is_active = true;

  scripts.clear();
  for (const auto& c : self.components())
    if (IsGameBehaviour(*c)) scripts.emplace_back(c.get());
  active_groups = groups;
}

void Selectable::OnStart() {
  GenerateAutomaticOutline();
  CreateMergeFX();
}

void Selectable::OnFrame() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  const bool watch = hover_watch_.Keeps(selectable_list.Raw(), *this);
  if (watch) WakeHoverChanges(mouse);
  // The outline shows last frame's hover: the pointer ray is cast after the objects ran.
  engine::Object* o = outline.Get();
  if (o && o->IsActiveSelf() != is_hovered) o->SetActive(is_hovered);
  const bool was_hovered = is_hovered;
  is_hovered = mouse && mouse->IsInRaycast(this);
  if (is_hovered && !was_hovered)
    if (TooltipTarget* tip = tooltip.Get()) tip->WakeFrames();
  if (!watch && is_hovered == was_hovered && (!o || o->IsActiveSelf() == is_hovered)) SleepFrames();
}

void Selectable::WakeHoverChanges(const PlayerControlsMouse* mouse) {
  static const std::vector<engine::Ref<Selectable>> kNone;
  const std::vector<engine::Ref<Selectable>>& now = mouse ? mouse->raycast_list : kNone;
  const bool same = std::equal(now.begin(), now.end(), hover_seen_.begin(), hover_seen_.end(),
                               [](const auto& a, const auto& b) { return a.Get() == b.Get(); });
  if (same) return;
  for (const auto* list : {&std::as_const(hover_seen_), &now})
    for (const auto& ref : *list)
      if (Selectable* s = ref.Get()) s->WakeFrames();
  hover_seen_ = now;
}

void Selectable::OnDeactivate() { hover_watch_.Leave(selectable_list.Raw(), *this); }

void Selectable::OnDestroy() {
  selectable_list.Remove(list_slot_);
  LeaveActiveList();
  // A sleeping hint would never notice that its target is gone.
  if (ItemMergeFX* hint = merge_hint.Get()) hint->WakeFrames();
}

void Selectable::GenerateAutomaticOutline() {
  if (!generate_outline || !outline_material) return;
  engine::Runtime& rt = runtime();
  // Collected first, so the copies are never copied again.
  const std::vector<engine::MeshRenderer*> renderers = object().GetComponentsInChildren<engine::MeshRenderer>();
  for (engine::MeshRenderer* source : renderers) {
    const engine::Transform& from = source->transform();
    // The copy only draws: it takes the mesh, not the source's behaviours, colliders or children
    // (whose own renderers get their own copies).
    engine::Object& copy = rt.CreateObject("OutlineMesh");
    copy.SetLayer(source->object().GetLayer());
    copy.transform.SetPositionAndRotation(from.GetPosition(), from.GetRotation());
    copy.transform.SetLocalScale(from.GetLossyScale());
    auto& painted = copy.AddComponent<engine::MeshRenderer>();
    painted.mesh = source->mesh;
    // A renderer without materials still draws (in grey), so its copy gets one slot.
    painted.materials.assign(std::max<size_t>(source->MaterialCount(), 1), outline_material);
    painted.cast_shadows = false;
    painted.receive_shadows = false;
    if (engine::Object* root = outline.Get()) {
      copy.transform.SetParent(&root->transform, true);
    } else {
      copy.transform.SetParent(&object().transform, true);
      outline = &copy;
    }
  }
  if (engine::Object* root = outline.Get()) root->SetActive(is_hovered);
}

void Selectable::CreateMergeFX() {
  if (groups.empty()) return;
  const AssetData* assets = AssetData::Get();
  if (!assets || !assets->item_merge_fx) return;
  if (!fx_parent) fx_parent = &runtime().CreateObject("FX");
  engine::Object* fx = engine::Instantiate(assets->item_merge_fx, fx_parent.Get());
  if (!fx) return;
  fx->transform.SetPosition(GetPosition());
  if (ItemMergeFX* hint = fx->GetComponent<ItemMergeFX>()) {
    hint->target = this;
    merge_hint = hint;
  }
}

}  // namespace tw
