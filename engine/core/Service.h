#pragma once
// An engine service (input, physics, navigation, rendering, audio) plugged into the runtime's
// frame. Services see the frame at fixed points around the component calls.
namespace tw::engine {

class Scene;

class Service {
 public:
  virtual ~Service() = default;
  virtual void OnFrameBegin() {}               // before any component call of the frame
  virtual void OnPhysicsStep(float /*dt*/) {}  // after the components' OnPhysicsStep
  virtual void OnFrameEnd() {}                 // after destruction and scene loads: draw, mix
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace tw::engine
