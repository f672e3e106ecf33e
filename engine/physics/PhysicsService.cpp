/*
 * Carries state between collider and rigidbody components and the physics world. An activated
 * collider waits in a pending list, enters the world at the next flush, and is then bound as a
 * static collider, as the shape of a body, or as a kinematic rider below one. Copies of the last
 * applied fields and a transform version tell later syncs what has changed. A physics step runs in
 * a fixed order: sync changes in, step the world, write body poses back, then call trigger
 * handlers; queries flush pending colliders but do not sync moves.
 */
#include "engine/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderLog.h"
#include "engine/physics/Rigidbody.h"

namespace tw::engine {
namespace {

// Compares exactly, so the smallest change in a field makes SyncCollider hand the shape over
// again, which rebuilds the Bullet object.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.type == b.type && a.size == b.size && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction && a.mesh == b.mesh;
}

bool SameBody(const BodyDesc& a, const BodyDesc& b) {
  return a.mass == b.mass && a.is_kinematic == b.is_kinematic && a.use_gravity == b.use_gravity &&
         a.freeze_rotation == b.freeze_rotation && a.linear_damping == b.linear_damping &&
         a.angular_damping == b.angular_damping;
}

// Far enough for any scene; an endless ray would cost Bullet its precision.
constexpr float kLongestRay = 10000.0f;

// Infinity becomes 10000, while negative infinity and NaN become 0, which the world refuses as a
// ray length. Finite values are only capped: 25000 becomes 10000 and -5 stays -5, to be refused as
// well.
float ClampDistance(float d) { return std::isfinite(d) ? std::min(d, kLongestRay) : (d > 0 ? kLongestRay : 0.0f); }

Collider* ColliderOf(void* user) { return static_cast<Collider*>(user); }

}  // namespace

PhysicsService& PhysicsService::Of(Runtime& runtime) {
  if (auto* s = runtime.GetService<PhysicsService>()) return *s;
  return runtime.AddService<PhysicsService>();
}

Pose PhysicsService::PoseOf(const Collider& c) {
  const Transform& t = c.transform();
  return {t.GetPosition(), t.GetRotation(), t.GetLossyScale()};
}

// ---- registration and roles ------------------------------------------------------------------

Rigidbody* PhysicsService::BodyAbove(const Object& o) const {
  // The walk starts at the object itself, so a body there wins over one on a parent.
  for (const Transform* t = &o.transform; t; t = t->parent()) {
    for (const auto& comp : t->object().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      // Bodies that are not registered are passed over, so colliders under a deactivated body find
      // the next one further up.
      if (rb && rb->registered_) return rb;
    }
  }
  return nullptr;
}

// Looks on the body's own object and takes the first active solid collider, else the first active
// trigger, else null. Colliders still pending have no handle and do not count.
Collider* PhysicsService::ChooseShape(const Rigidbody& rb) const {
  Collider* trigger = nullptr;
  for (Collider* c : rb.object().GetComponents<Collider>()) {
    if (!c->handle_ || !c->IsActiveAndEnabled()) continue;
    if (!c->is_trigger) return c;
    if (!trigger) trigger = c;
  }
  return trigger;
}

// Picks the body's shape, hands the velocity over if the shape changed, then makes the remaining
// colliders riders. It may be called again at any time: roles already in place are left alone.
void PhysicsService::BindBody(Rigidbody& rb) {
  Collider* shape = ChooseShape(rb);
  // The velocity lives in the old shape's Bullet body and goes with it, so it is read before
  // RemoveBody and given to the new shape below.
  if (rb.shape_ != shape && rb.shape_ && rb.shape_->handle_) {
    Collider& old = *rb.shape_;
    rb.velocity_ = world_.GetVelocity(old.handle_);
    rb.angular_velocity_ = world_.GetAngularVelocity(old.handle_);
    world_.RemoveBody(old.handle_);
    old.role_ = Collider::Role::Static;
    ColliderLog::Record(old);
  }
  const bool new_shape = rb.shape_ != shape;
  rb.shape_ = shape;
  if (shape && (new_shape || shape->role_ != Collider::Role::Body)) {
    // Remembered so that SyncBody sees no difference until a field changes.
    rb.applied_ = rb.Desc();
    world_.AddBody(shape->handle_, rb.applied_);
    world_.SetVelocity(shape->handle_, rb.velocity_);
    world_.SetAngularVelocity(shape->handle_, rb.angular_velocity_);
    shape->role_ = Collider::Role::Body;
    shape->body_ = &rb;
    ColliderLog::Record(*shape);
  }
  // Everything else under the body rides along as kinematic, and never pushes the body itself.
  for (Collider* c : rb.object().GetComponentsInChildren<Collider>()) {
    // The nearest registered body owns a collider, so those under a nested body are left to that
    // one.
    if (c == shape || !c->handle_ || !c->IsActiveAndEnabled() || BodyAbove(c->object()) != &rb) continue;
    if (c->role_ != Collider::Role::Rider) {
      BodyDesc rider;
      rider.is_kinematic = true;
      rider.use_gravity = false;
      world_.AddBody(c->handle_, rider);
      c->role_ = Collider::Role::Rider;
      ColliderLog::Record(*c);
    }
    c->body_ = &rb;
    // Repeated binds do not pile up entries, as IgnoreCollision drops the old pair before adding
    // it.
    if (shape) world_.IgnoreCollision(c->handle_, shape->handle_);
  }
}

// Rebinds the whole body rather than this one collider, since a newcomer may be the better shape.
// With no body above, the collider goes static.
void PhysicsService::Bind(Collider& c) {
  if (Rigidbody* rb = BodyAbove(c.object())) {
    BindBody(*rb);
    return;
  }
  Unbind(c);
}

void PhysicsService::Unbind(Collider& c) {
  if (c.role_ != Collider::Role::Static) ColliderLog::Record(c);
  if (c.role_ != Collider::Role::Static && c.handle_) world_.RemoveBody(c.handle_);
  // A rider that leaves must not detach the body from its shape, hence the comparison.
  if (c.body_ && c.body_->shape_ == &c) c.body_->shape_ = nullptr;
  c.role_ = Collider::Role::Static;
  c.body_ = nullptr;
}

void PhysicsService::Create(Collider& c) {
  ColliderDesc desc;
  desc.shape = c.Shape();
  desc.center = c.center;
  desc.is_trigger = c.is_trigger;
  desc.layer = c.object().GetLayer();
  desc.user = &c;
  c.handle_ = world_.AddCollider(desc, PoseOf(c));
  // These copies are what SyncCollider compares with later, so they have to match what the world
  // was just given.
  c.applied_shape_ = desc.shape;
  c.applied_center_ = desc.center;
  c.applied_trigger_ = desc.is_trigger;
  c.applied_layer_ = desc.layer;
  c.synced_version_ = c.transform().Version();
  // The collider's index in the list, which lets RemoveCollider take it out without a search.
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  moves_.Watch(c.transform());
  // A multimap, because one transform can carry several colliders.
  on_transform_.emplace(&c.transform(), &c);
  ColliderLog::Record(c);
}

void PhysicsService::AddPending() {
  std::vector<Collider*> added;
  // Swapped out first, so a collider activated during the loops joins a fresh list instead of
  // changing the one being walked.
  added.swap(added_);
  for (Collider* c : added) Create(*c);
  // Binding waits until each new collider has its handle. With a trigger and a solid box added
  // together, ChooseShape then sees both and takes the box, whichever came first.
  for (Collider* c : added) Bind(*c);
}

void PhysicsService::ActivateCollider(Collider& c) {
  ColliderLog::Record(c);
  if (!c.handle_) {
    // Listed once at most; a second entry would create the collider twice.
    if (std::find(added_.begin(), added_.end(), &c) == added_.end()) added_.push_back(&c);
    return;
  }
  world_.SetEnabled(c.handle_, true);
  c.synced_version_ = 0;  // whatever happened while it was off
  // Pose and fields come first, so a body that Bind builds starts where the object is now.
  SyncCollider(c);
  Bind(c);
}

void PhysicsService::DeactivateCollider(Collider& c) {
  std::erase(added_, &c);
  if (!c.handle_) return;
  Rigidbody* rb = c.body_;
  bool was_shape = rb && rb->shape_ == &c;
  // Saved before Unbind drops the Bullet body. Unbind also clears the body's shape_, so BindBody
  // cannot read the velocity itself and passes on these values.
  if (was_shape) {
    rb->velocity_ = world_.GetVelocity(c.handle_);
    rb->angular_velocity_ = world_.GetAngularVelocity(c.handle_);
  }
  Unbind(c);
  world_.SetEnabled(c.handle_, false);
  ColliderLog::Record(c);
  // Another collider of the body may take over as its shape.
  if (was_shape && rb->registered_) BindBody(*rb);
}

void PhysicsService::RemoveCollider(Collider& c) {
  std::erase(added_, &c);
  if (!c.handle_) return;
  // Unbinds while the handle still works, and lets another collider take over the body.
  DeactivateCollider(c);
  world_.RemoveCollider(c.handle_);
  c.handle_ = {};
  Transform& t = c.transform();
  for (auto [it, end] = on_transform_.equal_range(&t); it != end; ++it) {
    if (it->second != &c) continue;
    on_transform_.erase(it);
    break;
  }
  // The transform stays watched as long as another collider sits on it.
  if (!on_transform_.contains(&t)) moves_.Unwatch(t);
  // The last entry fills the gap: with five colliders and c in slot 1, the one from slot 4 moves
  // to 1 and its slot_ follows. If c is last itself, it is simply popped.
  Collider* last = colliders_.back();
  colliders_[c.slot_] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
}

void PhysicsService::RefreshCollider(Collider& c) {
  // Gives a pending collider its handle at once, so a refresh right after adding is not lost.
  FlushAdded();
  if (c.handle_ && c.IsActiveAndEnabled()) SyncCollider(c);
}

// Colliders still waiting to enter read their layer then.
void PhysicsService::LayerChanged(Collider& c) {
  if (c.handle_ && c.IsActiveAndEnabled()) SyncCollider(c);
}

void PhysicsService::ActivateBody(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  bodies_.push_back(&rb);
  BindBody(rb);
}

void PhysicsService::DeactivateBody(Rigidbody& rb) {
  if (!rb.registered_) return;
  // Kept for the next activation, when BindBody hands the velocity to the shape.
  if (rb.shape_ && rb.shape_->handle_) {
    rb.velocity_ = world_.GetVelocity(rb.shape_->handle_);
    rb.angular_velocity_ = world_.GetAngularVelocity(rb.shape_->handle_);
  }
  // Cleared before the loop below, so that BodyAbove no longer finds this body when its colliders
  // are bound anew.
  rb.registered_ = false;
  std::erase(bodies_, &rb);
  rb.shape_ = nullptr;
  // Its colliders go static, or over to a body further up.
  for (Collider* c : rb.object().GetComponentsInChildren<Collider>(true)) {
    if (c->body_ != &rb) continue;
    Unbind(*c);
    if (c->handle_ && c->IsActiveAndEnabled()) Bind(*c);
  }
}

void PhysicsService::RefreshBody(Rigidbody& rb) {
  if (rb.registered_) SyncBody(rb);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsService::SyncCollider(Collider& c) {
  ColliderLog::Record(c);  // a pose, shape or centre written below
  ColliderShape shape = c.Shape();
  if (!SameShape(shape, c.applied_shape_)) {
    world_.SetShape(c.handle_, shape);
    c.applied_shape_ = std::move(shape);
  }
  if (c.center != c.applied_center_) {
    world_.SetCenter(c.handle_, c.center);
    c.applied_center_ = c.center;
  }
  if (c.is_trigger != c.applied_trigger_) {
    world_.SetTrigger(c.handle_, c.is_trigger);
    c.applied_trigger_ = c.is_trigger;
    Bind(c);  // a solid collider is preferred as a body's shape
  }
  if (c.object().GetLayer() != c.applied_layer_) {
    c.applied_layer_ = c.object().GetLayer();
    world_.SetLayer(c.handle_, c.applied_layer_);
  }
  const uint64_t version = c.transform().Version();
  // An unmoved transform ends here. WriteBack stores the version after its own write, so a pose
  // that came from the world is not sent back as a teleport.
  if (version == c.synced_version_) return;
  c.synced_version_ = version;
  Pose pose = PoseOf(c);
  // Move lets a rider push what is in its way, where SetPose would teleport it. Move takes no
  // scale, so a rescaled rider has to go through SetPose, which rebuilds the shape.
  if (c.role_ == Collider::Role::Rider && pose.scale == world_.GetPose(c.handle_).scale) {
    world_.Move(c.handle_, pose.position, pose.rotation);
  } else {
    world_.SetPose(c.handle_, pose);
  }
}

void PhysicsService::SyncBody(Rigidbody& rb) {
  BodyDesc desc = rb.Desc();
  if (SameBody(desc, rb.applied_)) return;
  // Recorded even when there is no shape to receive it; BindBody reads the fields anew once one
  // turns up.
  rb.applied_ = desc;
  if (rb.shape_ && rb.shape_->handle_) world_.SetBodyDesc(rb.shape_->handle_, desc);
}

void PhysicsService::SyncMoved() {
  // A trigger flip rebinds, which never adds or removes colliders.
  while (Transform* t = moves_.TakeMoved()) {
    for (auto [it, end] = on_transform_.equal_range(t); it != end; ++it) {
      // Moves of inactive colliders are dropped here; ActivateCollider resets the synced version
      // and takes the pose then.
      if (it->second->IsActiveAndEnabled()) SyncCollider(*it->second);
    }
  }
}

void PhysicsService::SyncStep() {
  FlushAdded();
  for (Rigidbody* rb : bodies_) SyncBody(*rb);
  SyncMoved();
}

void PhysicsService::SyncTransforms() {
  FlushAdded();
  for (Rigidbody* rb : bodies_) SyncBody(*rb);
  // Asked for by name, it looks at every collider, fields and all; index loop, as a trigger
  // flip rebinds, which never adds or removes colliders.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (c->IsActiveAndEnabled()) SyncCollider(*c);
  }
  // The loop above has taken these moves already, so the log is emptied and the next step need not
  // walk them again.
  while (moves_.TakeMoved()) {
  }
}

void PhysicsService::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    Collider* shape = rb->shape_;
    if (!shape || !shape->handle_) continue;
    // A kinematic body's pose is read back only when moved_ is set, and once per setting.
    if (rb->is_kinematic && !rb->moved_) continue;
    rb->moved_ = false;
    const Pose pose = world_.GetPose(shape->handle_);
    Transform& t = shape->transform();
    // A body at rest leaves its object (and what hangs under it) alone.
    if (pose.position != t.GetPosition() || pose.rotation != t.GetRotation())
      t.SetPositionAndRotation(pose.position, pose.rotation);
    // Marks the pose as known, so SyncMoved below does not teleport the body to where it already
    // is.
    shape->synced_version_ = t.Version();
  }
  // Riders follow their body within the same step: the writes above put them in the log.
  SyncMoved();
}

void PhysicsService::DispatchTriggers() {
  const auto& enters = world_.TriggerEnters();
  if (enters.empty()) return;
  // Held as refs and copied before any handler runs, since a handler may destroy colliders; the
  // refs are tested again before each call.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
  pairs.reserve(enters.size());
  for (const TriggerContact& e : enters) {
    pairs.emplace_back(ColliderOf(world_.GetUser(e.trigger)), ColliderOf(world_.GetUser(e.other)));
  }
  // Both sides hear of it, and so does the body a collider rides with.
  auto tell = [](Collider& self, Collider& other) {
    Ref<Collider> other_ref(other);
    std::vector<Object*> listeners{&self.object()};
    // The body's object is added only if it differs from the collider's, or its components would
    // hear of the contact twice.
    if (Rigidbody* rb = self.GetAttachedRigidbody(); rb && &rb->object() != &self.object()) {
      listeners.push_back(&rb->object());
    }
    for (Object* o : listeners) {
      // Copied because a handler may add or remove components while the list is walked.
      std::vector<Ref<Component>> comps;
      for (const auto& comp : o->components()) comps.emplace_back(comp.get());
      for (auto& ref : comps) {
        Component* comp = ref.Get();
        if (!other_ref) return;
        if (comp && comp->IsCreated() && !comp->IsDestroying()) comp->OnTriggerEnter(other);
      }
    }
  };
  for (auto& [a, b] : pairs) {
    if (a && b) tell(*a, *b);
    // Tested anew, as the first round of handlers may have destroyed either side.
    if (a && b) tell(*b, *a);
  }
}

void PhysicsService::OnFrameBegin() { SyncStep(); }

// Handlers run last, so they see objects where the step left them; what they move reaches the
// world at a later sync.
void PhysicsService::OnPhysicsStep(float dt) {
  SyncStep();
  world_.Step(dt);
  WriteBack();
  DispatchTriggers();
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsService::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance,
                             LayerMask mask, QueryTriggers triggers) {
  FlushAdded();
  WorldHit w;
  bool found = world_.Raycast(origin, direction, ClampDistance(max_distance), mask.bits, triggers, &w);
  hit = {w.point, w.normal, w.distance, ColliderOf(w.user)};
  return found;
}

void PhysicsService::RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                                QueryTriggers triggers, std::vector<RaycastHit>& out) {
  FlushAdded();
  // The buffer is a member kept between calls to save allocations, so two queries on one service
  // must not overlap.
  world_.RaycastAll(origin, direction, ClampDistance(max_distance), mask.bits, triggers, hits_);
  out.clear();
  for (const WorldHit& w : hits_) out.push_back({w.point, w.normal, w.distance, ColliderOf(w.user)});
}

void PhysicsService::OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                   std::vector<Collider*>& out) {
  FlushAdded();
  world_.OverlapSphere(center, radius, mask.bits, triggers, handles_);
  out.clear();
  for (ColliderHandle h : handles_) out.push_back(ColliderOf(world_.GetUser(h)));
}

void PhysicsService::OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation, LayerMask mask,
                                QueryTriggers triggers, std::vector<Collider*>& out) {
  FlushAdded();
  world_.OverlapBox(center, half_extents, rotation, mask.bits, triggers, handles_);
  out.clear();
  for (ColliderHandle h : handles_) out.push_back(ColliderOf(world_.GetUser(h)));
}

}  // namespace tw::engine
