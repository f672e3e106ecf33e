#pragma once
// The running world: the loaded scene, its clocks, randomness, services, the lifecycle of
// objects and components, routines and the frame. One runtime is current at a time; tests make
// their own and every registry of the game is reset when it shuts down.
//
// Frame order: services' frame begin (input), OnStart of new components, fixed physics steps
// (OnPhysicsStep, then the physics service: simulation and trigger events), OnFrame, routines,
// late destruction, a pending scene load, then services' frame end (drawing, audio).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

namespace tw::engine {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* CurrentOrNull();

  Time time;
  Random random;

  // Objects.
  Scene& scene() { return *scene_; }
  Object& CreateObject(std::string name = "Object", Object* parent = nullptr);
  void Destroy(Object& object, float delay = 0.0f);
  void Destroy(Component& component);
  void DestroyImmediate(Object& object);

  // Everything created while a batch is open is built completely before any OnCreate runs;
  // scenes and template instances are built inside one.
  class CreationBatch {
   public:
    explicit CreationBatch(Runtime& rt) : rt_(rt) { ++rt_.batch_depth_; }
    ~CreationBatch() { rt_.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

   private:
    Runtime& rt_;
  };

  // Frames.
  void Frame(float dt);
  bool quit_requested = false;

  // Scenes: loading happens at the end of the frame it was asked in.
  using SceneLoader = std::function<bool(Runtime&, const std::string&)>;
  void SetSceneLoader(SceneLoader loader, std::function<bool(const std::string&)> exists = {});
  void LoadScene(const std::string& name);
  bool LoadSceneNow(const std::string& name);  // outside a frame: start-up, tests
  bool SceneExists(const std::string& name) const;
  const std::string& ActiveSceneName() const { return scene_->name(); }
  const std::string& PendingSceneName() const { return pending_scene_; }

  // Routines not owned by any component.
  RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
  void StopRoutine(RoutineState& state);
  void StopRoutinesOf(const Component& owner);
  size_t RoutineCount() const;

  // Services.
  template <class T, class... A>
  T& AddService(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    service_index_[typeid(T)] = s.get();
    services_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetService() const {
    auto it = service_index_.find(typeid(T));
    if (it != service_index_.end()) return static_cast<T*>(it->second);
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Static registries and singletons register a reset here; it runs when a runtime shuts down.
  static void AddShutdownHook(std::function<void()> hook);

  // Called by objects and components.
  void OnComponentAdded(Component& c);
  void OnActiveChanged(Object& o, bool active);
  void OnEnabledChanged(Component& c);
  void OnSleepChanged(Component& c);
  // Changes whenever the frame loop is reordered (sorted or closed up), so turns read earlier
  // (Component::FrameTurn) are stale.
  uint64_t FrameOrderVersion() const { return frame_order_version_; }
  // While the scene goes down (before a load, or with the runtime): every object goes, so a
  // registry need not hand anything on to the members that are left.
  bool IsUnloadingScene() const { return unloading_scene_; }

 private:
  void EndBatch();
  void CreateComponent(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void RunStarts();
  void RunSteps(int steps);
  void RunFrames();
  void TickRoutines();
  void ProcessDestruction();
  void DestroyObjectNow(Object& o);
  void SweepDeadObjects();
  void DestroyComponentNow(Component& c);
  void UnloadScene();
  void AddToLoops(Component& c);
  void RemoveFromLoops(Component& c);
  void RemoveFromFrameLoop(Component& c);
  void RemoveFromStepLoop(Component& c);
  static void SortLoop(std::vector<Component*>& list, bool frame);
  void SortFrameLoop();
  void RenumberFrameLoop();  // after the loop's entries moved: slots, bits and version
  void SetAwake(size_t slot, bool awake);
  // The first awake slot at or after i, or the loop's size.
  size_t NextAwake(size_t i) const;

  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unordered_map<std::type_index, Service*> service_index_;

  uint64_t next_sequence_ = 1;
  int batch_depth_ = 0;
  std::vector<Component*> create_queue_;
  std::vector<Component*> start_queue_;
  std::vector<Component*> frame_list_;
  std::vector<Component*> step_list_;
  bool frame_sort_ = false, step_sort_ = false;
  size_t frame_holes_ = 0, step_holes_ = 0;
  // One bit per frame_list_ slot: set while its component is there and awake. A sleeper keeps
  // its slot, so a wake puts it back in its own turn, and the loop skips sleepers by the bits
  // alone, without touching their memory.
  std::vector<uint64_t> frame_awake_;
  uint64_t frame_order_version_ = 0;

  std::vector<std::shared_ptr<RoutineState>> routines_;

  struct Delayed {
    Ref<Object> object;
    double at;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Object>> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;

  SceneLoader scene_loader_;
  std::function<bool(const std::string&)> scene_exists_;
  std::string pending_scene_;
  bool in_frame_ = false;
  bool unloading_scene_ = false;
  bool dead_objects_ = false;

  Runtime* previous_ = nullptr;
};

}  // namespace tw::engine
