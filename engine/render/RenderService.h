#pragma once
// Draws the runtime's world each frame: after every component has run, it gathers the active
// mesh renderers, the camera and the sun, and hands them to the renderer it owns. The scene's
// lighting settings give the sky, fog and (without a SunLight) the sun.
//
// Other layers draw on top through overlays: AddOverlay([](Renderer& r) { r.DrawOverlay(list); }).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MoveLog.h"
#include "engine/core/Service.h"
#include "engine/render/FrameDesc.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace tw::engine {

class Camera;
class MeshRenderer;
class PointLight;
class Runtime;
class SunLight;

class RenderService : public Service {
 public:
  static constexpr glm::ivec2 kDefaultViewport{1280, 720};

  // Components created before the service joined the runtime are picked up here.
  RenderService(Runtime& runtime, std::unique_ptr<Renderer> renderer, glm::ivec2 viewport = kDefaultViewport);
  ~RenderService() override;
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  // The service of the current runtime, or null.
  static RenderService* Find();

  Renderer& renderer() const { return *renderer_; }
  glm::ivec2 Viewport() const { return viewport_; }
  void SetViewport(glm::ivec2 size) { viewport_ = glm::max(size, glm::ivec2(1)); }

  // Scene-wide lighting, reset from the scene's settings whenever a scene loads.
  SkyDesc sky;
  SunDesc scene_sun;  // used while no SunLight is active

  Camera* ActiveCamera() const;  // the first active camera
  SunLight* ActiveSun() const;   // the first active sun
  // What the next frame will be drawn with.
  FrameDesc CurrentFrame() const;

  int AddOverlay(std::function<void(Renderer&)> draw);  // returns an id for RemoveOverlay
  void RemoveOverlay(int id);

  size_t MeshRendererCount() const { return renderers_.size(); }
  const Material& DefaultMaterial() const { return default_material_; }

  void OnFrameEnd() override;
  void OnSceneLoaded(Scene& scene) override;

  // Called by the components as they are created and destroyed.
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  // The renderer's mesh changed: where it stands is measured again next frame.
  void Remeasure(const MeshRenderer& r);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(SunLight& s);
  void Remove(SunLight& s);
  void Add(PointLight& l);
  void Remove(PointLight& l);

 private:
  void ReadSceneSettings();
  void GatherPointLights(FrameDesc& f) const;
  void TakeMoves();
  void Submit(const MeshRenderer& mr, const Mesh& mesh);

  // Where each renderer (same slot) last was, so the frame can pass over what it cannot see
  // without reading the renderer's object or transform. Refreshed when the transform moves
  // (moves_) or the mesh is another or was edited.
  struct Placed {
    const Mesh* mesh = nullptr;
    uint64_t revision = 0;
    glm::vec3 centre{0.0f};
    float radius = -1.0f;  // below 0: to be measured
  };

  std::unique_ptr<Renderer> renderer_;
  glm::ivec2 viewport_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Placed> placed_;
  MoveLog moves_{MoveLog::kRender};
  uint64_t frames_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<SunLight*> suns_;
  std::vector<PointLight*> point_lights_;
  std::vector<std::pair<int, std::function<void(Renderer&)>>> overlays_;
  int next_overlay_id_ = 1;
  Material default_material_;
};

}  // namespace tw::engine
