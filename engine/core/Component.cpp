/*
 * Keeps a component's own enabled and sleeping flags and tells the current Runtime when one of
 * them changes. Routines are handed to that Runtime too, with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

Component::~Component() { MarkDead(); }

Transform& Component::transform() const { return object_->transform; }

Runtime& Component::runtime() const { return Runtime::Current(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so the runtime sees the new state. Without an object only the flag
  // changes.
  if (object_) Runtime::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->IsActiveInHierarchy() && !destroying_;
}

void Component::SleepFrames() {
  // Repeated calls return here, so the runtime hears of real changes only.
  if (frame_asleep_) return;
  frame_asleep_ = true;
  if (object_) Runtime::Current().OnSleepChanged(*this);
}

void Component::WakeFrames() {
  if (!frame_asleep_) return;
  frame_asleep_ = false;
  if (object_) Runtime::Current().OnSleepChanged(*this);
}

// Read from the shared type each time, so a later SetExecutionOrder shows here; without a type it
// is 0.
int Component::ExecutionOrder() const { return type_ ? type_->execution_order : 0; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // A routine cannot run on an inactive object: it would never be resumed.
  if (!object_ || !object_->IsActiveInHierarchy() || destroying_) return {};
  return Runtime::Current().StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() { Runtime::Current().StopRoutinesOf(*this); }

}  // namespace tw::engine
