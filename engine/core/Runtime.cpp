/*
 * Drives one world through its frames: starts, physics steps, frame calls, routines, destruction
 * and then a pending scene change. A component is created, activated and started before it enters
 * the loops. Each loop is a list whose slot numbers are stored in the components; a removal leaves
 * a null hole so a running loop keeps its place, and sorting or renumbering closes the holes.
 * Destruction calls hooks first and frees object memory in a later sweep, and because hooks may
 * destroy or disable things, state is checked again after many of them.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/core/Log.h"

namespace tw::engine {

namespace {
// What Current returns. A new runtime takes over and keeps the one before it in previous_.
Runtime* g_current = nullptr;

std::vector<std::function<void()>>& shutdown_hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Bounds the work a chain of callbacks can create inside one phase, so a component that keeps
// spawning more of itself cannot hang the frame.
constexpr int kMaxPhasePasses = 16;
}  // namespace

Runtime::Runtime() : scene_(std::make_unique<Scene>("")), previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  Runtime* saved = g_current;
  // Hooks reach the engine through Current, so this runtime has to be the current one during its
  // own teardown.
  g_current = this;
  // Objects go while the services still exist, so their last hooks can use them.
  UnloadScene();
  routines_.clear();
  services_.clear();
  service_index_.clear();
  for (auto& hook : shutdown_hooks()) hook();
  // A different runtime that was current stays so; otherwise the one before this returns.
  g_current = (saved == this) ? previous_ : saved;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("no engine runtime is running");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::AddShutdownHook(std::function<void()> hook) { shutdown_hooks().push_back(std::move(hook)); }

// ---- objects -------------------------------------------------------------------------------

Object& Runtime::CreateObject(std::string name, Object* parent) {
  auto obj = std::make_unique<Object>(*scene_, std::move(name));
  Object& o = *obj;
  o.sequence_ = next_sequence_++;
  scene_->objects_.push_back(std::move(obj));
  if (parent) {
    o.transform.SetParent(&parent->transform, false);
  }
  return o;
}

void Runtime::OnComponentAdded(Component& c) {
  // Objects and components draw from one counter, so the numbers give an order but not a count.
  c.sequence_ = next_sequence_++;
  if (batch_depth_ > 0) {
    // Queued even on an inactive object, as that may change before the batch ends; EndBatch checks
    // again.
    create_queue_.push_back(&c);
    return;
  }
  // On an inactive object the component stays uncreated until OnActiveChanged reports the first
  // activation.
  if (c.object().IsActiveInHierarchy()) CreateComponent(c);
}

void Runtime::EndBatch() {
  // Only the outermost batch empties the queue.
  if (--batch_depth_ > 0) return;
  for (int pass = 0; pass < kMaxPhasePasses && !create_queue_.empty(); ++pass) {
    std::vector<Component*> queue;
    queue.swap(create_queue_);
    std::erase(queue, nullptr);  // destroyed while the batch was open
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) {
      return a->ExecutionOrder() < b->ExecutionOrder();
    });
    // The queue was swapped out, so destroying a component can no longer null its entry; the Refs
    // notice instead.
    std::vector<Ref<Component>> refs(queue.begin(), queue.end());
    for (auto& ref : refs) {
      Component* c = ref.Get();
      // A component can be queued twice, once when added and once when its object activates, and
      // created_ keeps the second entry from repeating OnCreate.
      if (c && !c->created_ && !c->destroying_ && c->object().IsActiveInHierarchy()) CreateComponent(*c);
    }
  }
}

void Runtime::CreateComponent(Component& c) {
  // Set before the hook, so a change of active state inside OnCreate does not create the component
  // again.
  c.created_ = true;
  Ref<Component> alive(c);
  c.OnCreate();
  if (alive && c.IsActiveAndEnabled()) ActivateComponent(c);
}

void Runtime::ActivateComponent(Component& c) {
  // Pairs OnActivate with OnDeactivate. A repeated call skips the hook but still reaches the start
  // queue or the loops below.
  if (!c.active_notified_) {
    c.active_notified_ = true;
    c.frame_asleep_ = false;  // what it slept on may have changed while it was away
    Ref<Component> alive(c);
    c.OnActivate();
    if (!alive || !c.IsActiveAndEnabled()) return;
  }
  // An unstarted component waits in the start queue and joins the loops only after OnStart, so its
  // OnFrame cannot come first.
  if (!c.started_) {
    if (!c.start_queued_) {
      c.start_queued_ = true;
      start_queue_.push_back(&c);
    }
  } else {
    AddToLoops(c);
  }
}

void Runtime::DeactivateComponent(Component& c) {
  RemoveFromLoops(c);
  if (c.active_notified_) {
    c.active_notified_ = false;
    c.OnDeactivate();
  }
}

void Runtime::OnActiveChanged(Object& o, bool active) {
  // Copy: hooks may add components to this object.
  std::vector<Ref<Component>> comps(o.components_.size());
  for (size_t i = 0; i < o.components_.size(); ++i) comps[i] = o.components_[i].get();
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c || c->destroying_) continue;
    if (active) {
      // Creation does not look at enabled_: a disabled component still gets OnCreate here and is
      // activated once it is enabled.
      if (!c->created_) {
        if (batch_depth_ > 0)
          create_queue_.push_back(c);
        else
          CreateComponent(*c);
      } else if (c->enabled_) {
        ActivateComponent(*c);
      }
    } else if (c->created_) {
      // Stopped here and not in DeactivateComponent, so disabling just the component leaves its
      // routines running.
      StopRoutinesOf(*c);
      DeactivateComponent(*c);
    }
  }
}

void Runtime::OnEnabledChanged(Component& c) {
  // Nothing to do yet in these cases; enabled_ is read again when the object activates.
  if (!c.created_ || c.destroying_ || !c.object().IsActiveInHierarchy()) return;
  if (c.enabled_)
    ActivateComponent(c);
  else
    DeactivateComponent(c);
}

void Runtime::OnSleepChanged(Component& c) {
  // Without a slot the flag is merely kept, and AddToLoops reads it when the component joins.
  if (c.frame_slot_ >= 0) SetAwake(static_cast<size_t>(c.frame_slot_), !c.frame_asleep_);
}

void Runtime::Destroy(Object& object, float delay) {
  if (object.destroying_) return;
  if (delay > 0.0f) {
    delayed_.push_back({Ref<Object>(object), time.time + delay});
    return;
  }
  // Queueing does not mark the object, so it may be queued twice; the later entry then finds a
  // dead Ref and is skipped.
  destroy_queue_.push_back(Ref<Object>(object));
}

void Runtime::Destroy(Component& component) {
  if (component.destroying_) return;
  component_destroy_queue_.push_back(Ref<Component>(component));
}

void Runtime::DestroyImmediate(Object& object) {
  if (!object.IsAlive()) return;
  DestroyObjectNow(object);
  SweepDeadObjects();
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  StopRoutinesOf(c);
  RemoveFromLoops(c);
  if (c.start_queued_) {
    // Nulled in place; RunStarts drops the nulls before it sorts.
    std::replace(start_queue_.begin(), start_queue_.end(), &c, static_cast<Component*>(nullptr));
    c.start_queued_ = false;
  }
  std::replace(create_queue_.begin(), create_queue_.end(), &c, static_cast<Component*>(nullptr));
  // A component that never had OnCreate gets no OnDestroy either.
  if (c.created_) {
    if (c.active_notified_) {
      c.active_notified_ = false;
      c.OnDeactivate();
    }
    c.OnDestroy();
  }
}

void Runtime::DestroyObjectNow(Object& root) {
  // The whole subtree goes: hooks first (parents before children), then memory.
  std::vector<Object*> subtree;
  // Children are pushed in reverse so they pop in order: for A and B, B goes in first, and A with
  // its whole subtree is visited before B.
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    const auto& kids = o->transform.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
  }
  // Marked before the first hook runs, so a Destroy call from a hook on any object of the subtree
  // does nothing.
  for (Object* o : subtree) o->destroying_ = true;
  for (Object* o : subtree)
    for (auto& c : o->components_) DestroyComponentNow(*c);
  // Hooks may have reparented children out of the doomed subtree; leave those alive.
  std::erase_if(subtree, [&](Object* o) { return !o->transform.IsChildOf(root.transform); });
  // The root stays in memory until the sweep, and a living parent should not list it as a child in
  // the meantime.
  if (root.transform.parent()) root.transform.SetParent(nullptr, false);
  for (Object* o : subtree) o->MarkDead();
  // Memory goes in one sweep at the end of the phase, so tearing down a big scene stays linear.
  dead_objects_ = true;
}

void Runtime::SweepDeadObjects() {
  if (!dead_objects_) return;
  dead_objects_ = false;
  std::erase_if(scene_->objects_, [](const std::unique_ptr<Object>& o) { return !o->IsAlive(); });
}

void Runtime::ProcessDestruction() {
  // OnDestroy hooks may queue more destruction, which the next pass picks up. What remains after
  // the last pass waits for the next frame.
  for (int pass = 0; pass < kMaxPhasePasses; ++pass) {
    for (auto it = delayed_.begin(); it != delayed_.end();) {
      if (!it->object) {
        it = delayed_.erase(it);
      } else if (time.time + 1e-5 >= it->at) {
        destroy_queue_.push_back(it->object);
        it = delayed_.erase(it);
      } else {
        ++it;
      }
    }
    if (destroy_queue_.empty() && component_destroy_queue_.empty()) return;
    std::vector<Ref<Component>> comps;
    comps.swap(component_destroy_queue_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      Object& o = c->object();
      DestroyComponentNow(*c);
      auto& list = o.components_;
      // Looked up after the hooks, since they may have added components and shifted the list.
      auto pos = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (pos != list.end()) list.erase(pos);
    }
    std::vector<Ref<Object>> objs;
    objs.swap(destroy_queue_);
    for (auto& ref : objs)
      if (Object* o = ref.Get()) DestroyObjectNow(*o);
    SweepDeadObjects();
  }
}

// ---- loops ---------------------------------------------------------------------------------

void Runtime::AddToLoops(Component& c) {
  // A component may join while the loop is running. A needed sort is only flagged here and done
  // before a later run, because reordering midway would skip or repeat components.
  if (c.wants_frame_ && c.frame_slot_ < 0) {
    if (!frame_list_.empty() && frame_list_.back() &&
        frame_list_.back()->ExecutionOrder() > c.ExecutionOrder())
      frame_sort_ = true;
    c.frame_slot_ = static_cast<int>(frame_list_.size());
    frame_list_.push_back(&c);
    SetAwake(frame_list_.size() - 1, !c.frame_asleep_);
  }
  if (c.wants_step_ && c.step_slot_ < 0) {
    if (!step_list_.empty() && step_list_.back() && step_list_.back()->ExecutionOrder() > c.ExecutionOrder())
      step_sort_ = true;
    c.step_slot_ = static_cast<int>(step_list_.size());
    step_list_.push_back(&c);
  }
}

void Runtime::RemoveFromLoops(Component& c) {
  RemoveFromFrameLoop(c);
  RemoveFromStepLoop(c);
}

void Runtime::RemoveFromFrameLoop(Component& c) {
  if (c.frame_slot_ < 0) return;
  frame_list_[c.frame_slot_] = nullptr;
  // Clearing the bit makes NextAwake pass over the hole.
  SetAwake(static_cast<size_t>(c.frame_slot_), false);
  c.frame_slot_ = -1;
  ++frame_holes_;
}

void Runtime::RemoveFromStepLoop(Component& c) {
  if (c.step_slot_ < 0) return;
  step_list_[c.step_slot_] = nullptr;
  c.step_slot_ = -1;
  ++step_holes_;
}

void Runtime::SortLoop(std::vector<Component*>& list, bool frame) {
  std::erase(list, nullptr);
  std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
    // Ties need the sequence number because a component that left and rejoined sits at the end of
    // the list.
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->Sequence() < b->Sequence();
  });
  for (size_t i = 0; i < list.size(); ++i) (frame ? list[i]->frame_slot_ : list[i]->step_slot_) = static_cast<int>(i);
}

void Runtime::SortFrameLoop() {
  SortLoop(frame_list_, true);
  RenumberFrameLoop();
}

void Runtime::RenumberFrameLoop() {
  // One bit per slot, rounded up to whole words: 65 components need (65 + 63) / 64 = 2 words.
  frame_awake_.assign((frame_list_.size() + 63) / 64, 0);
  for (size_t i = 0; i < frame_list_.size(); ++i) {
    // Slots are written here as well because UnloadScene renumbers without sorting.
    frame_list_[i]->frame_slot_ = static_cast<int>(i);
    if (!frame_list_[i]->frame_asleep_) SetAwake(i, true);
  }
  frame_holes_ = 0;
  ++frame_order_version_;
}

void Runtime::SetAwake(size_t slot, bool awake) {
  if (slot / 64 >= frame_awake_.size()) frame_awake_.resize(slot / 64 + 1, 0);
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (awake)
    frame_awake_[slot / 64] |= bit;
  else
    frame_awake_[slot / 64] &= ~bit;
}

size_t Runtime::NextAwake(size_t i) const {
  const size_t n = frame_list_.size();
  size_t word = i / 64;
  if (word >= frame_awake_.size()) return n;
  // Masks off the slots before i. For i = 70 this is word 1 shifted by 6, which drops slots 64 to
  // 69; if bit 6 is set, the result is 64 + 6 = 70.
  uint64_t bits = frame_awake_[word] & (~uint64_t{0} << (i % 64));
  while (bits == 0) {
    if (++word >= frame_awake_.size()) return n;
    bits = frame_awake_[word];
  }
  return std::min(n, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

void Runtime::RunStarts() {
  for (int pass = 0; pass < kMaxPhasePasses && !start_queue_.empty(); ++pass) {
    std::vector<Component*> queue;
    // Swapped out so that components queued by an OnStart wait for the next pass.
    queue.swap(start_queue_);
    std::erase(queue, nullptr);
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) {
      if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
      return a->Sequence() < b->Sequence();
    });
    // Cleared for the whole batch first, so a component skipped below for being inactive can queue
    // again when it activates.
    for (Component*& c : queue) c->start_queued_ = false;
    std::vector<Ref<Component>> refs(queue.begin(), queue.end());
    for (auto& ref : refs) {
      Component* c = ref.Get();
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      // Set before the hook, so a component toggled inside its own OnStart goes to the loops and
      // not back to the queue.
      c->started_ = true;
      c->OnStart();
      if (ref && c->IsActiveAndEnabled()) AddToLoops(*c);
    }
  }
}

void Runtime::RunSteps(int steps) {
  for (int s = 0; s < steps; ++s) {
    time.BeginStep();
    if (step_sort_) {
      SortLoop(step_list_, false);
      step_sort_ = false;
      step_holes_ = 0;
    }
    // The size is read on each turn, so a component that joins during a step still gets its call
    // in that step.
    for (size_t i = 0; i < step_list_.size(); ++i) {
      Component* c = step_list_[i];
      if (!c) continue;
      c->OnPhysicsStep();
      if (!c->wants_step_ && step_list_[i] == c) RemoveFromStepLoop(*c);
    }
    // Services step after the components and so see what those changed in this step.
    for (auto& svc : services_) svc->OnPhysicsStep(time.fixed_delta_time);
    time.EndStep();
  }
}

void Runtime::RunFrames() {
  if (frame_sort_) {
    SortFrameLoop();
    frame_sort_ = false;
  }
  // A sleeper woken before its turn runs in it; one woken after it, from the next frame on.
  for (size_t i = NextAwake(0); i < frame_list_.size(); i = NextAwake(i + 1)) {
    Component* c = frame_list_[i];
    if (!c) continue;
    c->OnFrame();
    if (!c->wants_frame_ && frame_list_[i] == c) RemoveFromFrameLoop(*c);
  }
}

void Runtime::Frame(float dt) {
  Runtime* saved = g_current;
  g_current = this;
  in_frame_ = true;
  int steps = time.BeginFrame(dt);
  for (auto& svc : services_) svc->OnFrameBegin();
  RunStarts();
  RunSteps(steps);
  RunFrames();
  TickRoutines();
  ProcessDestruction();
  // The switch waits until the loops are done, because unloading compacts the lists they walk. The
  // name is taken out first, so a LoadScene call made while loading is kept for the next frame.
  if (!pending_scene_.empty()) {
    std::string name;
    name.swap(pending_scene_);
    LoadSceneNow(name);
  }
  // Keep the loops dense so long sessions of spawning and destroying stay fast.
  if (frame_holes_ > 64 && frame_holes_ * 4 > frame_list_.size()) SortFrameLoop();
  if (step_holes_ > 64 && step_holes_ * 4 > step_list_.size()) {
    SortLoop(step_list_, false);
    step_holes_ = 0;
  }
  for (auto& svc : services_) svc->OnFrameEnd();
  in_frame_ = false;
  g_current = saved;
}

// ---- routines ------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Routine routine, Component* owner) {
  auto state = std::make_shared<RoutineState>();
  state->owner = owner;
  state->root = routine.Release();
  state->leaf = state->root;
  if (!state->root) return {};
  // Listed before its first run, so stopping the owner's routines from inside it finds this one.
  routines_.push_back(state);
  // Like any call, a routine runs at once up to its first wait.
  state->Resume(time.frame_count);
  if (state->done || state->stop_requested) {
    // Dropping the last reference to the state destroys the coroutine frame.
    std::erase(routines_, state);
    return {};
  }
  return RoutineHandle(state);
}

void Runtime::StopRoutine(RoutineState& state) {
  if (state.done) return;
  state.stop_requested = true;
  if (state.running) return;  // a routine stopping itself is cleaned up when it suspends
  state.done = true;
  if (state.root) {
    // Destroying the root also ends the routines it awaits, since their Routine objects live in
    // its frame. The handle is cleared so the state's destructor does not destroy it twice.
    state.root.destroy();
    state.root = {};
  }
}

void Runtime::StopRoutinesOf(const Component& owner) {
  // Entries are only marked, not erased, because TickRoutines may be walking the list.
  for (auto& s : routines_)
    if (s->owner == &owner) StopRoutine(*s);
}

size_t Runtime::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

void Runtime::TickRoutines() {
  const uint64_t frame = time.frame_count;
  // Routines started during the tick have already run to their first wait and are left for the
  // next frame. The size is tested too, since StartRoutine can shrink the list.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    auto state = routines_[i];  // keep it alive across its own resume
    if (state->Ready(frame, time.time)) state->Resume(frame);
  }
  std::erase_if(routines_, [](const auto& s) { return s->done || s->stop_requested; });
  unloading_scene_ = false;
}

// ---- scenes --------------------------------------------------------------------------------

void Runtime::SetSceneLoader(SceneLoader loader, std::function<bool(const std::string&)> exists) {
  scene_loader_ = std::move(loader);
  scene_exists_ = std::move(exists);
}

// Only remembers the name, so of two calls in one frame the later wins.
void Runtime::LoadScene(const std::string& name) { pending_scene_ = name; }

bool Runtime::SceneExists(const std::string& name) const { return scene_exists_ && scene_exists_(name); }

void Runtime::UnloadScene() {
  unloading_scene_ = true;
  // Services hear of it first, while the scene's objects are still there.
  for (auto& svc : services_) svc->OnSceneUnloading(*scene_);
  // Roots in creation order; each takes its children along.
  for (Object* root : scene_->Roots())
    if (root->IsAlive()) DestroyObjectNow(*root);
  SweepDeadObjects();
  // Hooks may have created objects while the scene went down; they go too.
  for (int pass = 0; pass < kMaxPhasePasses && !scene_->objects_.empty(); ++pass) {
    for (Object* root : scene_->Roots())
      if (root->IsAlive()) DestroyObjectNow(*root);
    SweepDeadObjects();
  }
  scene_->objects_.clear();
  delayed_.clear();
  destroy_queue_.clear();
  component_destroy_queue_.clear();
  std::erase(start_queue_, nullptr);
  std::erase(frame_list_, nullptr);
  RenumberFrameLoop();
  std::erase(step_list_, nullptr);
  frame_holes_ = step_holes_ = 0;
  // Routines without an owner are not stopped by the teardown and carry on into the next scene.
  std::erase_if(routines_, [](const auto& s) { return s->done || s->stop_requested; });
}

bool Runtime::LoadSceneNow(const std::string& name) {
  // An unknown name keeps the world as it is rather than leaving it empty.
  if (scene_exists_ && !scene_exists_(name)) {
    spdlog::error("no scene \"{}\"; staying in \"{}\"", name, scene_->name());
    return false;
  }
  Runtime* saved = g_current;
  g_current = this;
  UnloadScene();
  scene_ = std::make_unique<Scene>(name);
  bool ok = true;
  if (scene_loader_) {
    // Holds back OnCreate until the loader has built its objects. The batch closes with this
    // block, so services hear of the scene after its components were created.
    CreationBatch batch(*this);
    ok = scene_loader_(*this, name);
  }
  // The old scene is already gone, so after a failed load the new one stays current and services
  // are still told of it.
  if (!ok) spdlog::error("scene \"{}\" could not be loaded", name);
  for (auto& svc : services_) svc->OnSceneLoaded(*scene_);
  g_current = saved;
  return ok;
}

}  // namespace tw::engine
