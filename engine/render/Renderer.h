#pragma once
// The drawing interface. A frame is:
//
//   renderer.BeginFrame(frame);                 // camera, sun, sky, viewport
//   renderer.Draw(mesh, material, world);       // any number, any order
//   renderer.DrawOverlay(list);                 // 2D on top, in call order
//   renderer.EndFrame();                        // culls, batches and draws
//
// Meshes, materials and textures are only read between BeginFrame and EndFrame, and must live
// until EndFrame. Backends: GLRenderer (OpenGL 3.3 core) and NullRenderer (headless, tests).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/FrameDesc.h"
#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowFit.h"

namespace tw::engine {

struct Frustum;

struct RendererSettings {
  int shadow_map_size = 2048;
  float shadow_distance = 60.0f;  // world units from the camera that get shadows
  int msaa_samples = 4;
  bool soft_shadows = true;  // shadow edges blurred over nine lookups, else one
  // Small objects (DrawCulling::kSmallRadius) further than this from the camera are not
  // drawn, nor do they cast shadows; 0 draws them at any distance.
  float draw_distance = 0.0f;
  // Small casters (DrawCulling::kSmallCasterRadius) further than this cast no shadow (their
  // shadow is a few texels of the map, yet each costs the shadow pass an instance); 0 lets them
  // cast as far as shadows reach.
  float small_shadow_distance = 0.0f;
  // Scales the screen size below which a mesh gives way to its coarser stand-in: 2 swaps at
  // twice the size, 0 always draws full detail.
  float detail_bias = 1.0f;
  // Lighting a software renderer affords: shadow-map positions once a vertex instead of once
  // a pixel, and the sRGB write-back through square roots instead of a pow.
  bool cheap_lighting = false;
  // Frames one shadow map serves while the sun and the view hold still (RendererSettings is
  // checked each frame): 2 draws it every other frame, 1 every frame.
  int shadow_refresh = 1;
  // The share of grass tufts drawn: every vertex of a grass mesh, every second one at 0.5 and
  // so on (a quincunx on the odd-width grids), the kept tufts a little wider. Software renderers
  // shade vertices on one thread, and the tufts are most of a frame's vertices.
  float grass_density = 1.0f;
};

class Renderer {
 public:
  explicit Renderer(RendererSettings settings = {}) : settings_(settings) {}
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void BeginFrame(const FrameDesc& frame);
  void Draw(const DrawItem& item);
  // Whether a draw with this world bounding sphere (DrawQueue::WorldSphere) could show in
  // this frame, drawn or by its shadow; a caller may skip what would not, which is counted
  // as culled.
  bool MaySee(const glm::vec3& centre, float radius);
  void Draw(const Mesh& mesh, const Material& material, const glm::mat4& world) { Draw({&mesh, &material, world}); }
  void DrawOverlay(const DrawList2D& list);  // copied
  void EndFrame();

  // The last finished frame at viewport size, rows top to bottom; nullopt when this backend
  // keeps no pixels.
  virtual std::optional<Image> ReadLastFrame() const = 0;
  // Writes ReadLastFrame() as PNG; logs and returns false when there is nothing or it fails.
  bool Screenshot(const std::filesystem::path& path) const;

  virtual std::string_view Name() const = 0;
  // What draws: the OpenGL driver's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"), or
  // the backend's name.
  virtual std::string Device() const { return std::string(Name()); }
  // False when nothing a frame submits is ever drawn or looked at, so callers may skip
  // submitting it.
  virtual bool DrawsWorld() const { return true; }
  const RenderStats& Stats() const { return stats_; }
  const FrameDesc& Frame() const { return frame_; }
  const DrawQueue& Queue() const { return queue_; }
  const ShadowFit& Shadow() const { return shadow_; }
  bool InFrame() const { return in_frame_; }
  RendererSettings& Settings() { return settings_; }

 protected:
  virtual void Render(const FrameDesc& frame, const DrawQueue& queue, const ShadowFit* shadow,
                      const std::vector<DrawList2D>& overlays, RenderStats& stats) = 0;

 private:
  void DropUnseenLights(const Frustum& view);

  RendererSettings settings_;
  FrameDesc frame_;
  DrawQueue queue_;
  ShadowFit shadow_;
  bool shadows_ = false;
  glm::mat4 view_projection_{1.0f};
  std::vector<DrawList2D> overlays_;
  RenderStats stats_;
  bool in_frame_ = false;
};

}  // namespace tw::engine
