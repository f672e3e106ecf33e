/*
 * Carries an object through placement, then watches the ground under it. StartBuild makes it a
 * ghost that cannot be selected or hit; OnFrame moves it with the builder until SetBuildPosition
 * pins it, tests the spot and tints the model. FinishBuild turns it solid again and raises
 * onBuild. From then on a timer run through FootingClock calls CheckFooting, which kills a
 * destructible that has lost its floor. Floor tests and height snapping both cast five rays down:
 * one at the centre and four at build_obstacle_radius around it.
 */
#include "game/world/Buildable.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/core/RoundHalfEven.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Destructible.h"
#include "game/world/FootingClock.h"
#include "game/world/Selectable.h"

namespace tw {

// After the pointer controls (-45) and the body (-20): the ghost follows this frame's pointer
// and character. Before the components that own a buildable. No other kind may share -10: the
// footing clock ticks every buildable at the first one's turn, which keeps the random draws as
// they were only while the buildables' turns run with nothing else between them.
TW_REGISTER_COMPONENT(Buildable, -10)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGhostValid{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kGhostInvalid{0.9f, 0.0f, 0.0f, 0.5f};
constexpr float kOpaqueAlpha = 0.99f;
constexpr float kCameraTurning = 0.1f;  // rotate-camera input that moves the ghost like the mouse
constexpr float kMinGridSize = 0.1f;
constexpr float kQuarterTurn = 90.0f;

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The copy belongs to this buildable, so changing its blend mode and colour leaves the source
// material as it was.
std::shared_ptr<engine::Material> FadingCopy(const engine::Material& m) {
  auto copy = std::make_shared<engine::Material>(m);
  copy->blend = engine::BlendMode::Fade;
  copy->render_queue = -1;  // the fading mode's own queue
  return copy;
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void Buildable::OnCreate() {
  engine::Object& self = object();
  selectable = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  unique_id = self.GetComponent<UniqueID>();

  // The three material lists share one running index over all renderers and their slots: a
  // renderer with two materials followed by one with a single material fills 0, 1 and 2. An empty
  // slot still adds an entry to each list, because SetModelColor counts through the slots in the
  // same order.
  renders.clear();
  materials.clear();
  materials_transparent.clear();
  materials_color.clear();
  for (engine::MeshRenderer* render : self.GetComponentsInChildren<engine::MeshRenderer>()) {
    renders.emplace_back(render);
    for (size_t slot = 0; slot < render->MaterialCount(); ++slot) {
      const engine::Material* m = render->GetMaterial(slot);
      materials.push_back(m ? std::make_shared<engine::Material>(*m) : nullptr);
      materials_transparent.push_back(m ? FadingCopy(*m) : nullptr);
      materials_color.push_back(m ? engine::Color::FromVec(m->color) : kWhite);
    }
  }

  colliders.clear();
  // Colliders that are triggers by design are left out, as FinishBuild would otherwise make them
  // solid.
  for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>())
    if (c->IsEnabled() && !c->is_trigger) colliders.emplace_back(c);
  FootingClock::Add(*this, list_slot_);
}

void Buildable::OnStart() { FootingClock::Changed(); }
void Buildable::OnActivate() { FootingClock::Changed(); }
void Buildable::OnDeactivate() { FootingClock::Leave(*this); }
void Buildable::OnDestroy() { FootingClock::Remove(list_slot_); }

// A built object sleeps: the keeper of the footing clock ticks its timer.
void Buildable::OnFrame() {
  // A pause stops the footing timers along with the ghost.
  if (const TheGame* game = TheGame::Get(); game && game->IsPaused()) return;
  const bool placing = building_mode && GetBuildingCharacter();
  if (placing) {
    // A pinned ghost no longer follows, but its spot is still tested each frame, since something
    // may move into it.
    if (!position_set) FollowBuilder();
    const bool can_build = CheckIfCanBuild();
    SetModelColor(can_build ? kGhostValid : kGhostInvalid, !can_build);
  }
  const engine::Time& time = runtime().time;
  const bool keeps = FootingClock::Keeps(*this);
  // The keeper ticks the others as well as itself, which is why it must not go to sleep below.
  if (keeps)
    FootingClock::TickAll(time.frame_count, time.delta_time);
  else
    TickFooting(time.frame_count, time.delta_time);
  if (!keeps && !placing) SleepFrames();
}

void Buildable::TickFooting(uint64_t frame, float dt) {
  // A buildable can be reached both through the clock and by its own OnFrame in one frame; the
  // stamp lets its timer advance only once.
  if (footing_frame_ == frame) return;
  footing_frame_ = frame;
  update_timer += dt;
  if (update_timer > kFootingInterval) {
    // Restarting off zero varies the next wait by up to kFootingJitter either way, so buildables
    // placed together drift apart instead of all casting rays in the same frame.
    update_timer = engine::Rand().Range(-kFootingJitter, kFootingJitter);
    CheckFooting();
  }
}

// ---- placement ----------------------------------------------------------------------------------

void Buildable::StartBuild(PlayerCharacter* character) {
  building_character = character;
  building_body_ = character;
  building_mode = true;
  position_set = false;
  WakeFrames();  // the ghost follows the builder
  if (Selectable* select = selectable.Get()) select->SetEnabled(false);
  SetDestructibleEnabled(false);
  // The floor rays skip triggers. With solid colliders the ghost could be hit by its own probes
  // and taken for the ground.
  SetCollidersTrigger(true);
  // A touch player sees the ghost only while a finger is down.
  if (TheGame::IsMobile()) SetBuildVisible(false);
}

void Buildable::SetBuildPositionTemporary(glm::vec3 pos) {
  // Leaves position_set alone, so while it is unset the next frame may move the ghost away again.
  if (!building_mode) return;
  transform().SetPosition(pos);
  FindAutoPosition();
}

void Buildable::SetBuildPosition(glm::vec3 pos) {
  if (!building_mode) return;
  // From here on FollowBuilder is no longer called, and the reach test passes without a ray.
  position_set = true;
  transform().SetPosition(pos);
  FindAutoPosition();
  SetBuildVisible(true);
}

void Buildable::FinishBuild() {
  object().SetActive(true);
  building_mode = false;
  position_set = true;
  building_character = nullptr;
  building_body_.Reset();
  SetCollidersTrigger(false);
  SetBuildVisible(true);
  if (Selectable* select = selectable.Get()) select->SetEnabled(true);
  SetDestructibleEnabled(true);
  // White times each stored colour gives that colour back, and its alpha of 1 selects the opaque
  // materials again.
  SetModelColor(kWhite, false);
  if (build_fx) engine::Instantiate(build_fx, transform().GetPosition(), kNoRotation);
  // Raised last, so listeners find the object solid, enabled and out of building mode.
  onBuild.Invoke();
}

// The builder is handed out only while building_body_ still resolves; once it is gone, the ghost
// stops following and being tested.
PlayerCharacter* Buildable::GetBuildingCharacter() const { return building_body_ ? building_character : nullptr; }

void Buildable::FollowBuilder() {
  // Needs a living builder, which OnFrame checks before the call. A gamepad puts the ghost
  // build_distance ahead of the body, a mouse puts it at the pointed position turned with the
  // camera. With neither in use it stays where it is.
  const PlayerCharacter* character = building_body_.Get();
  const PlayerControls* controls = PlayerControls::Get(character->player_id);
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  engine::Transform& t = transform();
  if (controls && controls->IsGamePad()) {
    const engine::Transform& body = character->transform();
    const glm::vec3 facing = character->GetFacing();
    t.SetPosition(body.GetPosition() + body.Forward() * build_distance);
    // A facing of almost no length cannot be normalised, so the last rotation is kept.
    if (glm::length(facing) > 1e-4f) t.SetRotation(engine::Transform::LookRotation(glm::normalize(facing), kUp));
    FindAutoPosition();
  } else if (mouse && (mouse->IsUsingMouse() || (controls && std::abs(controls->GetRotateCam()) > kCameraTurning))) {
    t.SetPosition(mouse->GetPointingPos());
    if (const TheCamera* camera = TheCamera::Get()) t.SetRotation(camera->GetFacingRotation());
    FindAutoPosition();
  }
  if (TheGame::IsMobile()) SetBuildVisible(mouse && mouse->IsMouseHold());
}

// Only a destructible dies of lost footing, with its death effects and loot.
void Buildable::CheckFooting() {
  Destructible* d = destruct.Get();
  if (!d || !auto_destroy || d->IsDead() || building_mode) return;
  // Looser than placement: one ray on the floor layer is enough, though a buildable that needs a
  // flat floor must still have ground under all five.
  if (!(CheckValidFloorBuilt() && CheckIfFlatGround())) d->Kill();
}

void Buildable::SetCollidersTrigger(bool trigger) {
  for (auto& ref : colliders)
    if (engine::Collider* c = ref.Get()) {
      c->is_trigger = trigger;
      c->Refresh();
    }
}

// A ghost can be neither used nor hit.
void Buildable::SetDestructibleEnabled(bool enabled) {
  if (Destructible* d = destruct.Get()) d->SetEnabled(enabled);
}

// ---- tests of the spot --------------------------------------------------------------------------

bool Buildable::CheckIfCanBuild() {
  return !CheckIfOverlap() && CheckValidFloor() && CheckIfFlatGround() && CheckIfAccessible();
}

// Runs the tests of CheckIfCanBuild in the same order and returns the text of the first that
// fails, or an empty string. A test added to one must be added to the other, or the ghost's colour
// and the message will disagree.
std::string Buildable::WhyNotBuild() {
  if (CheckIfOverlap()) return kInTheWay;
  if (!CheckValidFloor()) return floor_text;
  if (!CheckIfFlatGround()) return kNotFlat;
  if (!CheckIfAccessible()) return kOutOfReach;
  return {};
}

bool Buildable::BelongsToThis(const engine::Collider& collider) const {
  // The nearest buildable above the collider decides, so parts of another buildable nested under
  // this one do not count as its own.
  return collider.object().GetComponentInParent<Buildable>() == this;
}

bool Buildable::CheckIfOverlap() {
  // A layer in both masks counts as floor only: obstacle bits 0110 without floor bits 0010 leave
  // 0100. Otherwise the ground itself would block every spot.
  const engine::LayerMask mask(obstacle_layer.bits & ~floor_layer.bits);
  const glm::vec3 pos = transform().GetPosition();
  std::vector<engine::Collider*> found;
  // Each own collider's size, centred on the object, as the footprint.
  for (auto& ref : colliders) {
    const engine::Collider* own = ref.Get();
    const engine::Bounds box = own ? own->GetBounds() : engine::Bounds{};
    if (box.IsEmpty()) continue;
    // OverlapBox takes half extents, so a collider 2 wide reaches 1 to each side of the position.
    for (engine::Collider* c : engine::Physics::OverlapBox(pos, box.Size() * 0.5f, kNoRotation, mask,
                                                           engine::QueryTriggers::Ignore))
      found.push_back(c);
  }
  // Unlike the boxes above, the sphere also finds triggers. A radius of 0.01 or less turns this
  // test off.
  if (build_obstacle_radius > 0.01f)
    for (engine::Collider* c : engine::Physics::OverlapSphere(pos, build_obstacle_radius, mask,
                                                              engine::QueryTriggers::Hit))
      found.push_back(c);
  // Player characters never block placement.
  for (const engine::Collider* c : found)
    if (!BelongsToThis(*c) && !c->object().GetComponentInParent<PlayerCharacter>()) return true;
  return false;
}

template <class Accept>
int Buildable::CountFloorProbes(engine::LayerMask mask, Accept accept) const {
  // The rays start build_ground_dist above the base and run twice as far, so they reach equally
  // far below it: with 0.5, from half a unit above to half a unit below. With a radius of 0 all
  // five coincide and the count is 0 or 5.
  const glm::vec3 centre = transform().GetPosition() + kUp * build_ground_dist;
  const float r = build_obstacle_radius;
  const std::array<glm::vec3, 5> origins = {centre, centre + glm::vec3(r, 0.0f, 0.0f),
                                            centre - glm::vec3(r, 0.0f, 0.0f), centre + glm::vec3(0.0f, 0.0f, r),
                                            centre - glm::vec3(0.0f, 0.0f, r)};
  int count = 0;
  for (const glm::vec3& origin : origins) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, kDown, hit, 2.0f * build_ground_dist, mask, engine::QueryTriggers::Ignore) &&
        accept(hit))
      ++count;
  }
  return count;
}

bool Buildable::CheckValidFloor() {
  // Cast against all layers, so the first thing below must itself be floor; an object lying on the
  // floor catches the ray and that probe fails.
  const int on_floor = CountFloorProbes(engine::LayerMask::All(), [this](const engine::RaycastHit& hit) {
    return hit.collider && floor_layer.Contains(hit.collider->object().GetLayer());
  });
  // Without the flat-floor rule one probe is enough, so the object may hang over an edge.
  return build_flat_floor ? on_floor == 5 : on_floor >= 1;
}

bool Buildable::CheckIfFlatGround() {
  if (!build_flat_floor) return true;
  // Ground on any layer counts here; what matters is that none of the five points lies over a gap
  // or a drop deeper than build_ground_dist.
  return CountFloorProbes(engine::LayerMask::All(), [](const engine::RaycastHit&) { return true; }) == 5;
}

bool Buildable::CheckValidFloorBuilt() {
  // The mask holds only the floor layer, so things that later come to lie between object and floor
  // do not hide it.
  return CountFloorProbes(floor_layer, [](const engine::RaycastHit&) { return true; }) >= 1;
}

bool Buildable::CheckIfAccessible() {
  PlayerCharacter* character = GetBuildingCharacter();
  // Reach is tested only for a gamepad ghost that is not yet pinned; the other cases pass.
  if (!character || position_set) return true;
  const PlayerControls* controls = PlayerControls::Get(character->player_id);
  if (!controls || !controls->IsGamePad()) return true;
  const glm::vec3 from = character->GetColliderCenter();
  const glm::vec3 to = transform().GetPosition() + kUp * build_ground_dist;
  const float length = glm::distance(from, to);
  // Guards the division by length below.
  if (length < 1e-4f) return true;
  // Rays do not see the shape they start in, so the builder's own capsule is no wall.
  engine::RaycastHit hit;
  const bool blocked = engine::Physics::Raycast(from, (to - from) / length, hit, length, engine::LayerMask::All(),
                                                engine::QueryTriggers::Ignore);
  // Hitting the ghost's own collider means the ray has arrived, so that is no obstacle.
  return !blocked || !hit.collider || BelongsToThis(*hit.collider);
}

// ---- positioning --------------------------------------------------------------------------------

void Buildable::FindAutoPosition() {
  engine::Transform& t = transform();
  // The grid comes first because it shifts x and z; the height must then be found at the final
  // spot.
  if (IsGrid()) {
    t.SetPosition(FindGridPosition(t.GetPosition()));
    t.SetRotation(FindGridRotation(t.GetRotation()));
  }
  t.SetPosition(FindBuildPosition(t.GetPosition(), floor_layer));
}

glm::vec3 Buildable::FindGridPosition(glm::vec3 pos) const {
  // With a grid of 2, x = 4.5 gives 2.25, rounds to 2 and lands on 4. Exact halves go to the even
  // cell: 3 and 5 both land on 4. Sizes under 0.1 switch snapping off, which also keeps zero out
  // of the division.
  if (grid_size < kMinGridSize) return pos;
  return {RoundHalfEven(pos.x / grid_size) * grid_size, pos.y, RoundHalfEven(pos.z / grid_size) * grid_size};
}

glm::quat Buildable::FindGridRotation(glm::quat rot) const {
  glm::vec3 euler = engine::Transform::ToEuler(rot);
  // Only the turn about the vertical axis snaps: 130 degrees is 1.44 quarter turns, which rounds
  // to 1 and gives 90.
  euler.y = RoundHalfEven(euler.y / kQuarterTurn) * kQuarterTurn;
  return engine::Transform::Euler(euler);
}

glm::vec3 Buildable::FindBuildPosition(glm::vec3 pos, engine::LayerMask mask) const {
  const glm::vec3 top = pos + kUp * build_distance;
  const float r = build_obstacle_radius;
  const std::array<glm::vec3, 5> origins = {top, top + glm::vec3(r, 0.0f, 0.0f), top - glm::vec3(r, 0.0f, 0.0f),
                                            top + glm::vec3(0.0f, 0.0f, r), top - glm::vec3(0.0f, 0.0f, r)};
  // The shortest drop wins, so the object rests on the highest ground among the five points. With
  // pos.y 1 and build_distance 2 the rays start at 3; hits at 1.8 and 1.5 give a height of 1.5.
  // Starting from build_distance means the result never lies below pos.
  float drop = build_distance;
  for (const glm::vec3& origin : origins) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, kDown, hit, build_distance + build_ground_dist, mask,
                                 engine::QueryTriggers::Ignore) &&
        hit.distance < drop)
      drop = hit.distance;
  }
  return top + kDown * drop;
}

// ---- presentation -------------------------------------------------------------------------------

void Buildable::SetBuildVisible(bool visible) {
  // FollowBuilder may call this every frame; an unchanged state leaves the renderers alone.
  if (visible == visible_set) return;
  for (auto& ref : renders)
    if (engine::MeshRenderer* render = ref.Get()) render->SetEnabled(visible);
  visible_set = visible;
}

void Buildable::SetModelColor(engine::Color color, bool replace) {
  // Placement calls this every frame, and the same colour again costs nothing. Only the colour is
  // compared, so one colour must always come with the same value of replace.
  if (color == prev_color) return;
  const bool fading = color.a < kOpaqueAlpha;
  // Runs on across renderers, matching the order in which OnCreate filled the lists.
  size_t s = 0;
  for (auto& ref : renders) {
    engine::MeshRenderer* render = ref.Get();
    const size_t count = render ? render->MaterialCount() : 0;
    for (size_t slot = 0; slot < count; ++slot, ++s) {
      if (s >= materials.size() || s >= materials_transparent.size()) continue;
      const std::shared_ptr<engine::Material>& pick = fading ? materials_transparent[s] : materials[s];
      if (!pick) continue;
      // Tints start from the colour stored at creation, not the current one, so they do not pile
      // up: a red of 0.8 under the valid tint stays 0.8 with half its alpha, however often the
      // ghost changes colour.
      pick->color = (replace ? color : Multiply(materials_color[s], color)).vec();
      render->SetMaterial(pick, slot);
    }
  }
  prev_color = color;
}

const std::string& Buildable::GetUID() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

}  // namespace tw
