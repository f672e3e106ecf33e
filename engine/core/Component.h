#pragma once
// Behaviour attached to an Object. Override the hooks named after the moments the runtime
// calls them; the runtime guarantees:
//  - OnCreate once, when the object is first active (a whole scene or template instance is
//    built before any OnCreate of it runs), then OnActivate;
//  - OnStart once, before the first OnPhysicsStep/OnFrame;
//  - OnFrame each frame and OnPhysicsStep each fixed step while active and enabled, unless the
//    component sleeps (SleepFrames) until it is woken (WakeFrames) or activated again;
//  - OnDeactivate when the object or component goes inactive; routines stop with the object;
//  - OnDestroy once, at the end of the frame it was destroyed in (only if OnCreate ran).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tw::engine {

class Object;
class Transform;
class Collider;
class Runtime;
struct ComponentType;

class Component : public Tracked {
 public:
  Component() = default;
  virtual ~Component();

  Object& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }
  bool IsDestroying() const { return destroying_; }

  const ComponentType* type() const { return type_; }
  int ExecutionOrder() const;
  uint64_t Sequence() const { return sequence_; }

  RoutineHandle StartRoutine(Routine routine);

  // A component with nothing to do sleeps: the frame loop passes it by until something that
  // changes its work wakes it (a big world has thousands of idle objects). It keeps its turn, so
  // one woken before its turn in this frame's loop still runs this frame; after it, from the
  // next frame on. Going inactive and back wakes it too.
  void SleepFrames();
  void WakeFrames();
  bool IsAsleep() const { return frame_asleep_; }
  // Its place in the frame loop (-1 outside it), valid while Runtime::FrameOrderVersion stays.
  int FrameTurn() const { return frame_slot_; }
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void OnFrame() { wants_frame_ = false; }
  virtual void OnPhysicsStep() { wants_step_ = false; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}
  // The object's layer changed.
  virtual void OnLayerChanged() {}

 private:
  friend class Object;
  friend class Runtime;
  friend class Scene;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool destroying_ = false;
  bool active_notified_ = false;  // OnActivate ran without a matching OnDeactivate
  // The base hooks clear these, so components that never override them leave the loops.
  bool wants_frame_ = true;
  bool wants_step_ = true;
  bool frame_asleep_ = false;
  int frame_slot_ = -1;
  int step_slot_ = -1;
};

}  // namespace tw::engine
