/*
 * Keeps colliders as records in a slot table and mirrors each one as a Bullet object: a static
 * collision object, or a rigid body once AddBody gives it one. Handles pair a slot index with a
 * generation, so a stale handle finds nothing. Setters change the record and then either rebuild
 * the Bullet object or just place it anew; a body's true pose lives in Bullet and is read back
 * first where part of it must be kept. Step advances Bullet once and works out which trigger
 * contacts are new. Raycasts walk the broadphase, overlaps test a temporary probe.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <spdlog/spdlog.h>

#include "engine/physics/ColliderRecord.h"

namespace tw::engine {
namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes w last and glm's takes it first: the identity is (0, 0, 0, 1) here
// and (1, 0, 0, 0) in glm.
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Rebuild stores the record as the object's user pointer. An object without one, such as an
// overlap probe, gives null.
const ColliderRecord* RecordOf(const btCollisionObject* obj) {
  return obj ? static_cast<const ColliderRecord*>(obj->getUserPointer()) : nullptr;
}

bool Accepts(const btCollisionObject* obj, uint32_t mask, QueryTriggers triggers) {
  const ColliderRecord* r = RecordOf(obj);
  if (!r) return false;
  if (triggers == QueryTriggers::Ignore && r->desc.is_trigger) return false;
  // Layers are clamped to 0..31 when stored, so the shift stays within the mask. Layer 3 with mask
  // 8 gives 8 >> 3 = 1 and passes; layer 2 gives 2, whose low bit is 0, and fails.
  return ((mask >> static_cast<uint32_t>(r->desc.layer)) & 1u) != 0;
}

// Walks the broadphase along a ray and meets each candidate exactly: boxes, spheres and
// capsules analytically, triangle meshes through Bullet's tree.
struct RayQuery : btBroadphaseRayCallback {
  // Both callers pass a unit direction, so every distance below is in world units.
  btVector3 from, dir;
  float max_distance;
  uint32_t mask;
  QueryTriggers triggers;
  std::vector<WorldHit>* all = nullptr;  // every hit when set, else only the nearest
  float best = std::numeric_limits<float>::infinity();
  const ColliderRecord* best_record = nullptr;
  btVector3 best_normal{0, 0, 0};

  RayQuery(const btVector3& f, const btVector3& d, float max_d, uint32_t m, QueryTriggers t)
      : from(f), dir(d), max_distance(max_d), mask(m), triggers(t) {
    for (int i = 0; i < 3; ++i) {
      // Bullet's box test multiplies by the inverse direction. A zero component gets a huge number
      // instead of a division by zero: (0, 0, -1) becomes (large, large, -1) with signs 0, 0, 1.
      m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = max_d;
  }

  // Gets each collider whose bounding box the ray may cross. They come in tree order, not by
  // distance, so a hit does not end the search; a later candidate may be nearer.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Accepts(obj, mask, triggers)) return true;
    float t;
    btVector3 normal;
    if (!Hit(obj, t, normal)) return true;
    const ColliderRecord* r = RecordOf(obj);
    // The hit point is left for RaycastAll, which knows the origin and fills it in after sorting.
    if (all) {
      WorldHit hit;
      hit.distance = t;
      hit.normal = ToGlm(normal);
      hit.collider = r->Handle();
      hit.user = r->desc.user;
      all->push_back(hit);
    } else if (t < best) {
      best = t;
      best_record = r;
      best_normal = normal;
    }
    return true;
  }

  bool Hit(const btCollisionObject* obj, float& t, btVector3& normal) const {
    const ColliderRecord* r = RecordOf(obj);
    // The geometry already has the owner's scale in it, so the ray only needs turning and shifting
    // into local space, and distances found there hold in the world too.
    const ScaledShape& g = r->shape->Geometry();
    const btTransform& tr = obj->getWorldTransform();
    if (g.type != ShapeType::Mesh) {
      glm::vec3 n;
      // The origin takes the full inverse transform. The direction takes the transposed basis
      // alone, which is the inverse of a rotation, as a direction must not be shifted.
      if (!g.Raycast(ToGlm(tr.invXform(from)), ToGlm(tr.getBasis().transpose() * dir), max_distance, t, n)) return false;
      normal = tr.getBasis() * ToBt(n);
      return true;
    }
    if (g.indices.empty()) return false;
    btVector3 to = from + dir * max_distance;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Two-sided, keeping the normal the winding gives (see PhysicsWorld.h).
    cb.m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
    // Bullet wants the ray as two transforms; their rotation plays no part for a ray.
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), obj->getCollisionShape(), tr, cb);
    if (!cb.hasHit()) return false;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 unit ray is a distance of 10.
    t = cb.m_closestHitFraction * max_distance;
    normal = cb.m_hitNormalWorld;
    return true;
  }
};

// Gathers the colliders that touch a probe object, each handle once.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  uint32_t mask;
  QueryTriggers triggers;
  const btCollisionObject* probe;
  std::vector<ColliderHandle>& out;

  OverlapCollector(uint32_t m, QueryTriggers t, const btCollisionObject* p, std::vector<ColliderHandle>& o)
      : mask(m), triggers(t), probe(p), out(o) {}
  // Replaces Bullet's own group filter, so static colliders are found as well and the layer mask
  // decides.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are near but still apart, with a positive distance. Those do
    // not count as overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe may arrive as either side of the pair.
    const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    const ColliderRecord* rec = RecordOf(other);
    // One pair can report several contact points, hence the search before adding.
    if (rec && std::find(out.begin(), out.end(), rec->Handle()) == out.end()) out.push_back(rec->Handle());
    return 0;
  }
};

// Index in the upper 32 bits, generation in the lower: index 2 with generation 1 gives 8589934593.
// CollectTriggerEnters splits it again.
uint64_t Key(ColliderHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

// A NaN or an infinity in one component spreads through the sum, so one test covers the whole
// vector.
bool Finite(const Pose& p) {
  return std::isfinite(p.position.x + p.position.y + p.position.z) &&
         std::isfinite(p.rotation.x + p.rotation.y + p.rotation.z + p.rotation.w) &&
         std::isfinite(p.scale.x + p.scale.y + p.scale.z);
}

// A direction shorter than about 1e-6 (1e-12 squared) cannot be normalized reliably and is
// refused. NaN fails the comparisons and is refused with it.
bool ValidRay(glm::vec3 dir, float max_distance) {
  float len2 = glm::dot(dir, dir);
  return std::isfinite(len2) && len2 > 1e-12f && std::isfinite(max_distance) && max_distance > 0.0f;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four members above, so it has to be declared after them to be built last
  // and destroyed first.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Held by pointer, as Bullet objects keep the record's address while this vector grows.
  std::vector<std::unique_ptr<ColliderRecord>> records;
  std::vector<uint32_t> free_slots;
  size_t live = 0;
  // Pairs touching after the last step, each as (lower key, higher key), sorted.
  std::vector<std::pair<uint64_t, uint64_t>> touching;
  std::vector<TriggerContact> enters;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Only awake objects have their boxes refreshed each step; static colliders sleep (Link).
    world.setForceUpdateAllAabbs(false);
  }

  // Members go in reverse order, records before the world, so the objects must leave the world
  // first or it would be left with dangling pointers.
  ~Impl() {
    for (auto& r : records) {
      if (r->alive) Unlink(*r);
    }
  }

  ColliderRecord* Find(ColliderHandle h) const {
    // Generation 0 is the null handle. A reused slot has a higher generation, so a handle with
    // index 5 and generation 1 finds nothing once slot 5 has reached 2.
    if (h.generation == 0 || h.index >= records.size()) return nullptr;
    ColliderRecord* r = records[h.index].get();
    return (r->alive && r->generation == h.generation) ? r : nullptr;
  }

  btTransform ObjectTransform(const ColliderRecord& r) const {
    // Bullet's object sits at the collider's centre, not at its owner's position. An owner at (0,
    // 1, 0) with centre (0, 0.5, 0), scale 2 and no rotation puts the object at (0, 2, 0).
    glm::vec3 p = r.pose.position + r.pose.rotation * (r.desc.center * r.pose.scale);
    return btTransform(ToBt(r.pose.rotation), ToBt(p));
  }

  // Bodies move on their own, so their owner pose is read back from Bullet.
  Pose OwnerPose(const ColliderRecord& r) const {
    if (!r.body) return r.pose;
    const btTransform& t = r.object->getWorldTransform();
    Pose p = r.pose;
    p.rotation = ToGlm(t.getRotation());
    // Undoes ObjectTransform: origin (0, 2, 0) less the scaled centre (0, 1, 0) gives back the
    // owner at (0, 1, 0). It uses the stored centre, so a setter must call this before changing
    // that.
    p.position = ToGlm(t.getOrigin()) - p.rotation * (r.desc.center * r.pose.scale);
    return p;
  }

  void Link(ColliderRecord& r) {
    // Does nothing for a collider that is already in or is disabled, which lets Rebuild call it in
    // every case.
    if (r.in_world || !r.desc.enabled) return;
    if (btRigidBody* rb = r.Rigid()) {
      int group = r.IsKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
      world.addRigidBody(rb, group, btBroadphaseProxy::AllFilter);
      if (!r.body->use_gravity) rb->setGravity(btVector3(0, 0, 0));
    } else {
      // The mask leaves out the static group, so two static colliders are not paired. Kinematic
      // bodies are in a group of their own and do meet static ones, which lets them enter static
      // triggers.
      world.addCollisionObject(r.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      // Asleep, Bullet leaves its box alone each step (PlaceObject refreshes it when it moves),
      // and the broadphase keeps it in its tree of things that stay put. Bullet puts static
      // rigid bodies to sleep the same way; they still collide with awake bodies.
      r.object->setActivationState(ISLAND_SLEEPING);
    }
    r.in_world = true;
  }

  void Unlink(ColliderRecord& r) {
    if (!r.in_world) return;
    if (btRigidBody* rb = r.Rigid()) world.removeRigidBody(rb);
    else world.removeCollisionObject(r.object.get());
    r.in_world = false;
  }

  void ApplyBodySettings(ColliderRecord& r) {
    btRigidBody* rb = r.Rigid();
    if (!rb) return;
    const BodyDesc& b = *r.body;
    rb->setDamping(b.linear_damping, b.angular_damping);
    // A frozen axis gets the factor 0: freezing x alone gives (0, 1, 1), and no torque turns the
    // body about x.
    rb->setAngularFactor(btVector3(b.freeze_rotation.x ? 0 : 1, b.freeze_rotation.y ? 0 : 1, b.freeze_rotation.z ? 0 : 1));
    int flags = rb->getFlags();
    // The flag keeps Bullet from giving the body the world's gravity again when it is added to the
    // world.
    rb->setFlags(b.use_gravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    rb->setGravity(b.use_gravity ? world.getGravity() : btVector3(0, 0, 0));
  }

  void SetIgnore(ColliderRecord& a, ColliderRecord& b, bool ignore) {
    // Bullet keeps an ignore list on each object, so both sides are set and both have to be
    // cleared.
    a.object->setIgnoreCollisionCheck(b.object.get(), ignore);
    b.object->setIgnoreCollisionCheck(a.object.get(), ignore);
  }

  // Makes the Bullet object anew after a change Bullet cannot take in place; velocity survives.
  void Rebuild(ColliderRecord& r) {
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    if (btRigidBody* old = r.Rigid()) {
      velocity = old->getLinearVelocity();
      spin = old->getAngularVelocity();
    }
    if (r.object) {
      // The world and the partners' ignore lists hold raw pointers to the object, so both must let
      // go before it is freed.
      Unlink(r);
      for (ColliderHandle h : r.ignored) {
        if (ColliderRecord* o = Find(h)) o->object->setIgnoreCollisionCheck(r.object.get(), false);
      }
    }
    // The object goes before the shape it points at.
    r.object.reset();
    // Scale is built into the shape, which is why a new scale needs a rebuild and not just a new
    // placement.
    r.shape = std::make_unique<BulletShape>(ScaledShape::Make(r.desc.shape, r.pose.scale));
    btCollisionShape* shape = r.shape->Get();
    if (r.body) {
      if (r.desc.shape.type == ShapeType::Mesh && !r.body->is_kinematic) {
        spdlog::warn("physics: a triangle-mesh collider cannot be a dynamic body; it moves as kinematic");
      }
      bool kinematic = r.IsKinematic();
      // Bullet takes mass 0 as immovable, so a dynamic body gets at least 0.0001, even when its
      // description says 0 or less.
      float mass = kinematic ? 0.0f : std::max(r.body->mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (!kinematic) shape->calculateLocalInertia(mass, inertia);
      // Without a motion state Bullet keeps the pose in the object's world transform, where
      // OwnerPose reads it.
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      info.m_startWorldTransform = ObjectTransform(r);
      info.m_friction = r.desc.friction;
      auto rb = std::make_unique<btRigidBody>(info);
      if (kinematic) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Few bodies walk the world and each is driven every step; sleeping would only lose
      // trigger contacts.
      rb->setActivationState(DISABLE_DEACTIVATION);
      if (!kinematic) {
        rb->setLinearVelocity(velocity);
        rb->setAngularVelocity(spin);
      }
      r.object = std::move(rb);
      ApplyBodySettings(r);
    } else {
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shape);
      obj->setWorldTransform(ObjectTransform(r));
      obj->setFriction(r.desc.friction);
      obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      r.object = std::move(obj);
    }
    // Contacts are still found, and CollectTriggerEnters reads them, but nothing is pushed. Set
    // after both branches, since the static one overwrites the flags.
    if (r.desc.is_trigger) r.object->setCollisionFlags(r.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    r.object->setUserPointer(&r);
    // The new object starts with an empty ignore list, so the recorded pairs are applied again.
    // Partners removed in the meantime are not found and are skipped.
    for (ColliderHandle h : r.ignored) {
      if (ColliderRecord* o = Find(h)) SetIgnore(r, *o, true);
    }
    Link(r);
  }

  void PlaceObject(ColliderRecord& r, bool teleport) {
    btTransform t = ObjectTransform(r);
    if (btRigidBody* rb = r.Rigid()) {
      // A kinematic body keeps its last transform as the start of the move, so Bullet gives it
      // the velocity that pushes what is in the way.
      rb->setCenterOfMassTransform(t);
      // A teleport moves the start along with the end, so no velocity arises. Otherwise a
      // kinematic body set 2 units away before a step of 0.02 s would count as moving at 100 units
      // a second and fling what it meets.
      if (teleport) rb->setInterpolationWorldTransform(t);
    } else {
      r.object->setWorldTransform(t);
    }
    // Sleeping static objects get no box update during a step, and a query may come before the
    // next step, so the box is refreshed right away.
    if (r.in_world) world.updateSingleAabb(r.object.get());
  }

  // Reports a trigger pair when it touches now and did not after the step before. With A-B
  // touching earlier and A-B and A-C now, only A-C is reported; a pair that parts and meets again
  // is reported again. Pairs are kept by handle, not by Bullet object, so a collider rebuilt
  // between steps that still touches does not count as new.
  void CollectTriggerEnters() {
    std::vector<std::pair<uint64_t, uint64_t>> now;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const ColliderRecord* a = RecordOf(m->getBody0());
      const ColliderRecord* b = RecordOf(m->getBody1());
      if (!a || !b || !(a->desc.is_trigger || b->desc.is_trigger)) continue;
      bool touches = false;
      // Bullet keeps a manifold for pairs that are merely close, so at least one point has to
      // touch.
      for (int j = 0; j < m->getNumContacts() && !touches; ++j) touches = m->getContactPoint(j).getDistance() <= 0.0f;
      if (!touches) continue;
      uint64_t ka = Key(a->Handle()), kb = Key(b->Handle());
      // Ordered within the pair, so the same two colliders compare equal whichever side Bullet
      // puts first.
      now.emplace_back(std::min(ka, kb), std::max(ka, kb));
    }
    // The next step searches this list with a binary search, so it must stay sorted.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    enters.clear();
    auto unpack = [](uint64_t k) { return ColliderHandle{static_cast<uint32_t>(k >> 32), static_cast<uint32_t>(k)}; };
    for (const auto& pair : now) {
      if (std::binary_search(touching.begin(), touching.end(), pair)) continue;
      ColliderHandle first = unpack(pair.first), second = unpack(pair.second);
      bool first_is_trigger = Find(first)->desc.is_trigger;
      // The trigger goes first. If both are triggers, the one with the lower key does.
      enters.push_back(first_is_trigger ? TriggerContact{first, second} : TriggerContact{second, first});
    }
    touching = std::move(now);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderHandle PhysicsWorld::AddCollider(const ColliderDesc& desc, const Pose& given) {
  // A broken pose would poison Bullet's tree for every other query; such a collider starts at
  // the origin and stays wherever its last sound pose put it.
  Pose owner = given;
  if (!Finite(owner)) {
    spdlog::warn("physics: a collider was placed at a position that is not a number; it starts at the origin");
    owner = Pose{};
  }
  ColliderRecord* r;
  // Freed slots are used again before the table grows.
  if (!impl_->free_slots.empty()) {
    r = impl_->records[impl_->free_slots.back()].get();
    impl_->free_slots.pop_back();
  } else {
    impl_->records.push_back(std::make_unique<ColliderRecord>());
    r = impl_->records.back().get();
    r->index = static_cast<uint32_t>(impl_->records.size() - 1);
  }
  // A new generation makes handles to the slot's earlier collider fail in Find. On wrapping round,
  // 0 is skipped because it marks the null handle.
  r->generation++;
  if (r->generation == 0) r->generation = 1;
  r->alive = true;
  r->desc = desc;
  // The query mask has 32 bits, so layer 40 becomes 31 and -1 becomes 0.
  r->desc.layer = std::clamp(desc.layer, 0, 31);
  r->pose = owner;
  r->body.reset();
  r->ignored.clear();
  r->in_world = false;
  impl_->Rebuild(*r);
  impl_->live++;
  return r->Handle();
}

void PhysicsWorld::RemoveCollider(ColliderHandle h) {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  impl_->Unlink(*r);
  // Partners hold a pointer to this object and a handle to this record. Both are dropped while the
  // object still exists.
  for (ColliderHandle other : r->ignored) {
    if (ColliderRecord* o = impl_->Find(other)) {
      o->object->setIgnoreCollisionCheck(r->object.get(), false);
      std::erase(o->ignored, h);
    }
  }
  r->object.reset();
  r->shape.reset();
  r->body.reset();
  r->ignored.clear();
  r->desc = {};
  // From here on Find refuses the handle, though the record itself stays in the table for reuse.
  r->alive = false;
  impl_->free_slots.push_back(r->index);
  impl_->live--;
}

bool PhysicsWorld::IsValid(ColliderHandle h) const { return impl_->Find(h) != nullptr; }

const ColliderDesc* PhysicsWorld::GetDesc(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  return r ? &r->desc : nullptr;
}

void* PhysicsWorld::GetUser(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  return r ? r->desc.user : nullptr;
}

void PhysicsWorld::SetPose(ColliderHandle h, const Pose& owner) {
  ColliderRecord* r = impl_->Find(h);
  // A broken pose is dropped and the collider stays where it is.
  if (!r || !Finite(owner)) return;
  bool rescaled = owner.scale != r->pose.scale;
  r->pose = owner;
  // Rebuild places the object at the new pose too and carries a dynamic body's velocity over.
  if (rescaled) impl_->Rebuild(*r);
  else impl_->PlaceObject(*r, true);
}

Pose PhysicsWorld::GetPose(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  return r ? impl_->OwnerPose(*r) : Pose{};
}

void PhysicsWorld::SetShape(ColliderHandle h, const ColliderShape& shape) {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  // For a body the stored pose is out of date once it has moved, and Rebuild places the object by
  // it. Without this line a body that had fallen would jump back to where it was last placed.
  r->pose = impl_->OwnerPose(*r);
  r->desc.shape = shape;
  impl_->Rebuild(*r);
}

void PhysicsWorld::SetCenter(ColliderHandle h, glm::vec3 center) {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  // Has to come before the new centre is stored, as OwnerPose subtracts the old one.
  r->pose = impl_->OwnerPose(*r);
  r->desc.center = center;
  impl_->PlaceObject(*r, true);
}

void PhysicsWorld::SetTrigger(ColliderHandle h, bool is_trigger) {
  ColliderRecord* r = impl_->Find(h);
  // An unchanged value returns early and spares the rebuild.
  if (!r || r->desc.is_trigger == is_trigger) return;
  r->pose = impl_->OwnerPose(*r);
  r->desc.is_trigger = is_trigger;
  impl_->Rebuild(*r);
}

void PhysicsWorld::SetEnabled(ColliderHandle h, bool enabled) {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  // Kept in the description, so a rebuild made while the collider is off does not bring it back
  // into the world.
  r->desc.enabled = enabled;
  if (enabled) impl_->Link(*r);
  else impl_->Unlink(*r);
}

void PhysicsWorld::SetLayer(ColliderHandle h, int layer) {
  // Layers filter queries, which read them from the record each time. The Bullet groups set in
  // Link do not depend on them, so nothing needs rebuilding.
  if (ColliderRecord* r = impl_->Find(h)) r->desc.layer = std::clamp(layer, 0, 31);
}

void PhysicsWorld::SetUser(ColliderHandle h, void* user) {
  if (ColliderRecord* r = impl_->Find(h)) r->desc.user = user;
}

void PhysicsWorld::IgnoreCollision(ColliderHandle a, ColliderHandle b, bool ignore) {
  ColliderRecord* ra = impl_->Find(a);
  ColliderRecord* rb = impl_->Find(b);
  if (!ra || !rb || ra == rb) return;
  impl_->SetIgnore(*ra, *rb, ignore);
  // Removed on both sides first, so repeated calls leave a single entry, and a call with ignore
  // false ends here.
  std::erase(ra->ignored, b);
  std::erase(rb->ignored, a);
  if (ignore) {
    ra->ignored.push_back(b);
    rb->ignored.push_back(a);
  }
}

Bounds PhysicsWorld::GetBounds(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return {};  // empty
  btVector3 lo, hi;
  // Worked out from the shape and its current transform, so it holds for a disabled collider too.
  r->shape->Get()->getAabb(r->object->getWorldTransform(), lo, hi);
  return {ToGlm(lo), ToGlm(hi)};
}

glm::vec3 PhysicsWorld::ClosestPoint(ColliderHandle h, glm::vec3 point) const {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return point;
  const btTransform& t = r->object->getWorldTransform();
  // The transform only turns and shifts, so the closest point in local space is the closest in the
  // world once mapped back.
  glm::vec3 local = ToGlm(t.invXform(ToBt(point)));
  return ToGlm(t * ToBt(r->shape->Geometry().ClosestPoint(local)));
}

void PhysicsWorld::AppendTriangles(ColliderHandle h, std::vector<glm::vec3>& vertices,
                                   std::vector<uint32_t>& indices) const {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  // Marks where the new vertices begin; those the caller already had are not transformed.
  size_t first = vertices.size();
  r->shape->Geometry().AppendTriangles(vertices, indices);
  const btTransform& t = r->object->getWorldTransform();
  for (size_t i = first; i < vertices.size(); ++i) vertices[i] = ToGlm(t * ToBt(vertices[i]));
}

void PhysicsWorld::GetColliders(std::vector<ColliderHandle>& out) const {
  out.clear();
  for (const auto& r : impl_->records) {
    if (r->alive) out.push_back(r->Handle());
  }
}

void PhysicsWorld::AddBody(ColliderHandle h, const BodyDesc& body) {
  ColliderRecord* r = impl_->Find(h);
  if (!r) return;
  // A collider that has a body already, such as a rider becoming a body's shape, keeps its current
  // pose and gets the new description in place of the old.
  r->pose = impl_->OwnerPose(*r);
  r->body = body;
  impl_->Rebuild(*r);
}

void PhysicsWorld::RemoveBody(ColliderHandle h) {
  ColliderRecord* r = impl_->Find(h);
  if (!r || !r->body) return;
  // Read while the body is still there; after the reset OwnerPose would return the stored pose,
  // which may be out of date.
  r->pose = impl_->OwnerPose(*r);
  r->body.reset();
  impl_->Rebuild(*r);
}

bool PhysicsWorld::HasBody(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  return r && r->body;
}

const BodyDesc* PhysicsWorld::GetBodyDesc(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  return (r && r->body) ? &*r->body : nullptr;
}

void PhysicsWorld::SetBodyDesc(ColliderHandle h, const BodyDesc& body) {
  ColliderRecord* r = impl_->Find(h);
  if (!r || !r->body) return;
  // Mass, inertia and the kinematic flag are fixed when the Bullet body is built. Damping, gravity
  // and frozen axes can be changed on the existing one.
  bool rebuild = body.is_kinematic != r->body->is_kinematic || body.mass != r->body->mass;
  r->pose = impl_->OwnerPose(*r);
  r->body = body;
  if (rebuild) {
    impl_->Rebuild(*r);
  } else {
    // Gravity and angular factors are read when the body is added, so take it out and back in.
    bool linked = r->in_world;
    impl_->Unlink(*r);
    impl_->ApplyBodySettings(*r);
    if (linked) impl_->Link(*r);
  }
}

glm::vec3 PhysicsWorld::GetVelocity(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  btRigidBody* rb = r ? r->Rigid() : nullptr;
  return rb ? ToGlm(rb->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(ColliderHandle h, glm::vec3 v) {
  if (!std::isfinite(v.x + v.y + v.z)) return;
  ColliderRecord* r = impl_->Find(h);
  // Ignored for kinematic bodies, whose velocity Bullet works out from how they are moved.
  if (btRigidBody* rb = r ? r->Rigid() : nullptr; rb && !r->IsKinematic()) rb->setLinearVelocity(ToBt(v));
}

glm::vec3 PhysicsWorld::GetAngularVelocity(ColliderHandle h) const {
  ColliderRecord* r = impl_->Find(h);
  btRigidBody* rb = r ? r->Rigid() : nullptr;
  return rb ? ToGlm(rb->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderHandle h, glm::vec3 w) {
  if (!std::isfinite(w.x + w.y + w.z)) return;
  ColliderRecord* r = impl_->Find(h);
  // Frozen axes stay frozen whoever asks.
  if (btRigidBody* rb = r ? r->Rigid() : nullptr; rb && !r->IsKinematic()) {
    // With x frozen the factor is (0, 1, 1), so a request for (3, 2, 0) sets (0, 2, 0).
    rb->setAngularVelocity(ToBt(w) * rb->getAngularFactor());
  }
}

void PhysicsWorld::MovePosition(ColliderHandle h, glm::vec3 owner_position) {
  ColliderRecord* r = impl_->Find(h);
  if (!r || !std::isfinite(owner_position.x + owner_position.y + owner_position.z)) return;
  // Brings in the current rotation, which a position move must keep. The placement is no teleport,
  // so a kinematic body pushes what it meets.
  r->pose = impl_->OwnerPose(*r);
  r->pose.position = owner_position;
  impl_->PlaceObject(*r, false);
}

void PhysicsWorld::MoveRotation(ColliderHandle h, glm::quat owner_rotation) {
  ColliderRecord* r = impl_->Find(h);
  if (!r || !std::isfinite(owner_rotation.x + owner_rotation.y + owner_rotation.z + owner_rotation.w)) return;
  r->pose = impl_->OwnerPose(*r);
  // Normalized because ObjectTransform and Bullet both expect a unit rotation.
  r->pose.rotation = glm::normalize(owner_rotation);
  impl_->PlaceObject(*r, false);
}

// Places position and rotation in one go, so a kinematic body's velocity is worked out from the
// whole move. The scale stays as recorded; a new one has to come through SetPose.
void PhysicsWorld::Move(ColliderHandle h, glm::vec3 owner_position, glm::quat owner_rotation) {
  ColliderRecord* r = impl_->Find(h);
  if (!r || !Finite(Pose{owner_position, owner_rotation})) return;
  r->pose = impl_->OwnerPose(*r);
  r->pose.position = owner_position;
  r->pose.rotation = glm::normalize(owner_rotation);
  impl_->PlaceObject(*r, false);
}

void PhysicsWorld::Step(float dt) {
  // Written this way round so that NaN is refused along with zero and negative values.
  if (!(dt > 0.0f)) return;
  // With 0 substeps Bullet advances by exactly dt once and saves up no leftover time, so the
  // caller decides the step length.
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->CollectTriggerEnters();
}

const std::vector<TriggerContact>& PhysicsWorld::TriggerEnters() const { return impl_->enters; }

void PhysicsWorld::SetGravity(glm::vec3 g) { impl_->world.setGravity(ToBt(g)); }
glm::vec3 PhysicsWorld::GetGravity() const { return ToGlm(impl_->world.getGravity()); }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, uint32_t mask,
                           QueryTriggers triggers, WorldHit* hit) const {
  if (hit) *hit = {};
  if (!ValidRay(direction, max_distance)) return false;
  glm::vec3 dir = glm::normalize(direction);
  RayQuery q(ToBt(origin), ToBt(dir), max_distance, mask, triggers);
  // The broadphase only offers candidates; RayQuery tests each one and keeps the nearest.
  impl_->broadphase.rayTest(q.from, ToBt(origin + dir * max_distance), q);
  if (!q.best_record) return false;
  if (hit) {
    hit->distance = q.best;
    hit->point = origin + dir * q.best;
    hit->normal = glm::normalize(ToGlm(q.best_normal));
    hit->collider = q.best_record->Handle();
    hit->user = q.best_record->desc.user;
  }
  return true;
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, uint32_t mask,
                              QueryTriggers triggers, std::vector<WorldHit>& out) const {
  out.clear();
  if (!ValidRay(direction, max_distance)) return;
  glm::vec3 dir = glm::normalize(direction);
  RayQuery q(ToBt(origin), ToBt(dir), max_distance, mask, triggers);
  q.all = &out;
  impl_->broadphase.rayTest(q.from, ToBt(origin + dir * max_distance), q);
  // Stable, so hits at the same distance keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
  for (WorldHit& h : out) {
    h.point = origin + dir * h.distance;
    h.normal = glm::normalize(h.normal);
  }
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t mask, QueryTriggers triggers,
                                 std::vector<ColliderHandle>& out) const {
  out.clear();
  // The negated test refuses NaN as well as zero and negative radii.
  if (!(radius > 0.0f) || !std::isfinite(radius)) return;
  btSphereShape shape(radius);
  // The probe lives on the stack and is not added to the world, so it leaves no trace there after
  // the test.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb(mask, triggers, &probe, out);
  impl_->world.contactTest(&probe, cb);
}

void PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation, uint32_t mask,
                              QueryTriggers triggers, std::vector<ColliderHandle>& out) const {
  out.clear();
  // Negative extents count by their size: (-1, 2, 1) is the same box as (1, 2, 1). A zero or NaN
  // extent finds nothing.
  glm::vec3 half = glm::abs(half_extents);
  if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return;
  btBoxShape shape(ToBt(half));
  float smallest = std::min({half.x, half.y, half.z});
  // Keeps the collision margin from swallowing a thin box: a smallest half extent of 0.02 allows a
  // margin of 0.01 at most.
  if (shape.getMargin() > smallest * 0.5f) shape.setMargin(smallest * 0.5f);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(center)));
  OverlapCollector cb(mask, triggers, &probe, out);
  impl_->world.contactTest(&probe, cb);
}

// Counts disabled colliders too, as they keep their records.
size_t PhysicsWorld::ColliderCount() const { return impl_->live; }

}  // namespace tw::engine
