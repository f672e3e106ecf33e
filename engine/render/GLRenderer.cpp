#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "engine/render/ColorSpace.h"
#include "engine/render/GLFrameTargets.h"
#include "engine/render/GLGrass.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLOverlayLayer.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramVariants.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayTiles.h"

namespace tw::engine {
namespace {

// Cameras look along +Z with a left-handed projection, which mirrors the image; faces whose
// cross(b - a, c - a) points at the viewer therefore arrive clockwise.
constexpr GLenum kFrontFace = GL_CW;
// GPU copies of meshes and textures not drawn for this many frames are freed.
constexpr uint64_t kCacheAge = 600;
static_assert(glsl::LitVariant::kMaxLights == PointLights::kMax);

}  // namespace

struct GLRenderer::Impl {
  GLProgramVariants lit{"lit", glsl::kLitVertex, glsl::kLitFragment};
  GLProgram depth, sky, overlay, layer, mask;
  glsl::LitVariant variant;  // this frame's lighting
  float grass_density = 1.0f;  // this frame's share of the tufts
  GLGrass grass;
  GLMeshCache meshes;
  GLTextureCache textures;
  GLFrameTargets targets;
  GLOverlayLayer overlay_layer;
  OverlayTiles overlay_tiles;
  DrawList2D covered;  // the tiles the overlay covers, rebuilt each frame
  unsigned instance_buffer = 0;
  size_t instance_capacity = 0;
  unsigned empty_vao = 0;
  unsigned overlay_vao = 0, overlay_vbo = 0, overlay_ibo = 0;
  uint64_t frame = 0;
  bool reported_gl_error = false;
  // The fit the shadow map holds, the frame it was drawn in (0: none) and at what size.
  ShadowFit kept_shadow;
  uint64_t shadow_drawn_at = 0;
  int shadow_drawn_size = 0;

  // Whether last frame's map can serve this one: young enough, the same sun and nearly the
  // same place. Lookups then use the fit it was drawn with, so what stands still is shadowed
  // exactly; only what moved lags a frame.
  bool CanKeepShadow(const ShadowFit& fit, int every, int size) const {
    if (every <= 1 || shadow_drawn_at == 0 || frame - shadow_drawn_at >= static_cast<uint64_t>(every) ||
        size != shadow_drawn_size || fit.radius != kept_shadow.radius)
      return false;
    for (int c = 0; c < 3; ++c)
      if (glm::length(glm::vec3(fit.view[c]) - glm::vec3(kept_shadow.view[c])) > 1e-4f) return false;
    return glm::length(fit.centre - kept_shadow.centre) < 0.05f * fit.radius;
  }

  ~Impl() {
    if (instance_buffer) glDeleteBuffers(1, &instance_buffer);
    if (empty_vao) glDeleteVertexArrays(1, &empty_vao);
    if (overlay_vao) glDeleteVertexArrays(1, &overlay_vao);
    if (overlay_vbo) glDeleteBuffers(1, &overlay_vbo);
    if (overlay_ibo) glDeleteBuffers(1, &overlay_ibo);
  }

  void UploadInstances(const std::vector<glm::mat4>& matrices) {
    const size_t bytes = matrices.size() * sizeof(glm::mat4);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    if (bytes > instance_capacity) {
      instance_capacity = std::max(bytes, instance_capacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity), nullptr, GL_STREAM_DRAW);
    } else {
      // Orphan last frame's storage so the driver need not wait for it.
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), matrices.data());
  }

  void DrawBatch(const DrawBatch& b, const GLMesh& gm) {
    const SubMesh sub = b.mesh->GetSubMesh(b.submesh);
    glBindVertexArray(gm.vao);
    GLMeshCache::BindInstances(instance_buffer, size_t{b.first_instance} * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.index_count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t{sub.first_index} * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instance_count));
  }

  void ShadowPass(const DrawQueue& queue, const ShadowFit& shadow) {
    targets.BindShadow();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides cast, so open meshes (planes, leaves) shade the ground too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth.Use();
    depth.Set("u_light_view_proj", shadow.view_projection);
    UploadInstances(queue.ShadowInstances());
    for (const auto& b : queue.ShadowBatches())
      if (const GLMesh* gm = meshes.Get(*b.mesh, frame)) DrawBatch(b, *gm);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // After the opaque world: the sky lies on the far plane, so only the pixels nothing covers
  // run its shader (a software renderer pays for every one).
  void SkyPass(const FrameDesc& f, const glm::mat4& view_proj, const glm::vec3& sun_to, const glm::vec3& sun_color) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky.Use();
    sky.Set("u_inv_view_proj", glm::inverse(view_proj));
    sky.Set("u_camera_pos", f.camera.position);
    sky.Set("u_zenith", SrgbToLinear(f.sky.zenith_color));
    sky.Set("u_horizon", SrgbToLinear(f.sky.horizon_color));
    sky.Set("u_below", SrgbToLinear(glm::mix(f.sky.horizon_color, f.sky.ground_color, 0.5f)));
    sky.Set("u_sun_to", sun_to);
    sky.Set("u_sun_color", sun_color);
    glBindVertexArray(empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  void SetMaterialState(const Material& m) {
    if (m.outline) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
    } else if (m.double_sided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    switch (m.blend) {
      case BlendMode::Opaque:
      case BlendMode::Cutout:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
      case BlendMode::Fade:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
      case BlendMode::Transparent:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    }
  }

  // The frame's camera and light, for the lit program and the grass program alike.
  void SetLighting(GLProgram& p, const FrameDesc& f, const ShadowFit* shadow, const glm::mat4& view_proj,
                   const glm::vec3& sun_to, const glm::vec3& sun_color, int map_size) {
    p.Use();
    p.Set("u_view_proj", view_proj);
    p.Set("u_albedo", 0);
    p.Set("u_shadow_map", 1);
    p.Set("u_shadows_on", shadow ? 1 : 0);
    if (shadow) {
      // From clip space (-1..1) to shadow-map space (0..1).
      const glm::mat4 bias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
      p.Set("u_shadow_matrix", bias * shadow->view_projection);
      p.Set("u_shadow_texel", shadow->texel_size);
      p.Set("u_shadow_map_texel", glm::vec2(1.0f / static_cast<float>(map_size)));
      p.Set("u_shadow_centre", shadow->centre);
      p.Set("u_shadow_radius", shadow->radius);
    }
    p.Set("u_shadow_strength", glm::clamp(f.sun.shadow_strength, 0.0f, 1.0f));
    p.Set("u_sun_to", sun_to);
    p.Set("u_sun_color", sun_color);
    const float ambient = std::max(f.sky.ambient_intensity, 0.0f);
    p.Set("u_sky_ambient", SrgbToLinear(glm::mix(f.sky.horizon_color, f.sky.zenith_color, 0.5f)) * ambient * 0.9f);
    p.Set("u_ground_ambient", SrgbToLinear(f.sky.ground_color) * ambient * 0.6f);
    p.Set("u_camera_pos", f.camera.position);
    p.Set("u_fog_color", SrgbToLinear(f.sky.horizon_color));
    p.Set("u_fog_density", std::max(f.sky.fog_density, 0.0f));
    p.Set("u_exposure", std::max(f.sky.exposure, 0.0f));
    p.Set("u_time", f.time);
    SetPointLights(p, f.point_lights);
  }

  // Every slot: the programs loop over a fixed number of them, and the unused ones are black.
  static void SetPointLights(GLProgram& p, const PointLights& lights) {
    glm::vec4 pos_range[PointLights::kMax];
    glm::vec3 color[PointLights::kMax];
    const int count = std::clamp(lights.count, 0, PointLights::kMax);
    for (int i = 0; i < PointLights::kMax; ++i) {
      pos_range[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
      color[i] = glm::vec3(0.0f);
      if (i >= count) continue;
      const PointLightDesc& l = lights.lights[static_cast<size_t>(i)];
      pos_range[i] = glm::vec4(l.position, std::max(l.range, 1e-3f));
      color[i] = SrgbToLinear(l.color) * std::max(l.intensity, 0.0f);
    }
    p.Set("u_point_pos_range[0]", pos_range, PointLights::kMax);
    p.Set("u_point_color[0]", color, PointLights::kMax);
  }

  void SetMaterial(GLProgram& p, const Material& m) {
    SetMaterialState(m);
    const glm::vec4 color{SrgbToLinear(glm::vec3(m.color)), m.color.a};
    p.Set("u_color", color);
    p.Set("u_blend", static_cast<int>(m.blend));
    p.Set("u_alpha_cutoff", m.alpha_cutoff);
    p.Set("u_unlit", m.unlit || m.outline ? 1 : 0);
    p.Set("u_outline_width", m.outline ? m.outline_width : 0.0f);
    p.Set("u_uv_transform", glm::vec4(m.uv_scale, m.uv_offset));
    glBindTexture(GL_TEXTURE_2D, textures.Get(m.texture.get(), frame));
  }

  // Whether a point light can reach any instance of the batch: a light adds nothing past its
  // range, so the batches out of every light's reach are drawn without the light loop.
  static bool LightsReach(const struct DrawBatch& b, const std::vector<glm::mat4>& instances, const PointLights& lights,
                          const Material& m) {
    const int count = std::clamp(lights.count, 0, PointLights::kMax);
    if (count == 0) return false;
    const Bounds& box = b.mesh->bounds;
    if (box.IsEmpty()) return true;
    // Grass stands above its ground mesh; outlines grow along the normals.
    const float margin = (m.shader == MaterialShader::Grass ? 2.0f * m.grass.height + m.grass.jitter : 0.0f) +
                         (m.outline ? m.outline_width : 0.0f);
    const glm::vec3 centre = box.Center();
    const float half = glm::length(box.Size()) * 0.5f;
    for (uint32_t i = 0; i < b.instance_count; ++i) {
      const glm::mat4& w = instances[b.first_instance + i];
      const float scale = std::max({glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])), glm::length(glm::vec3(w[2]))});
      const glm::vec3 c = glm::vec3(w * glm::vec4(centre, 1.0f));
      const float radius = half * scale + margin;
      for (int l = 0; l < count; ++l) {
        const PointLightDesc& light = lights.lights[static_cast<size_t>(l)];
        const float reach = radius + std::max(light.range, 1e-3f);
        const glm::vec3 d = light.position - c;
        if (glm::dot(d, d) < reach * reach) return true;
      }
    }
    return false;
  }

  // Grass blades on the batch's meshes; leaves the grass program in use.
  void DrawGrass(const struct DrawBatch& b, const std::vector<glm::mat4>& instances, GLProgram& p) {
    const Material& m = *b.material;
    SetMaterial(p, m);
    // Blades are seen from both sides and are never see-through.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    p.Set("u_blend", 0);
    p.Set("u_receive_shadows", b.receive_shadows ? 1 : 0);
    grass.SetLook(m.grass);
    const int step = std::max(1, static_cast<int>(std::lround(1.0f / std::max(grass_density, 0.01f))));
    p.Set("u_grass_density", 1.0f / static_cast<float>(step));
    for (uint32_t i = 0; i < b.instance_count; ++i) grass.Draw(*b.mesh, instances[b.first_instance + i], step, frame);
  }

  void WorldPass(const FrameDesc& f, const DrawQueue& queue, const ShadowFit* shadow, const glm::mat4& view_proj,
                 const glm::vec3& sun_to, const glm::vec3& sun_color, int map_size) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(kFrontFace);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow ? targets.ShadowTexture() : 0);
    glActiveTexture(GL_TEXTURE0);

    // Each program of the frame gets the light once, when first used.
    bool lit_ready[glsl::LitVariant::kCount] = {};
    bool grass_ready[glsl::LitVariant::kCount] = {};
    const auto program_for = [&](const struct DrawBatch& b) -> GLProgram* {
      const Material& m = *b.material;
      glsl::LitVariant v = variant;
      v.textured = m.texture != nullptr;
      if (LightsReach(b, queue.Instances(), f.point_lights, m))
        v.point_lights = glsl::LitVariant::LightSlots(std::clamp(f.point_lights.count, 0, PointLights::kMax));
      const bool is_grass = m.shader == MaterialShader::Grass;
      GLProgram* p = is_grass ? grass.Program(v) : lit.Get(v);
      if (!p) return nullptr;
      bool& ready = (is_grass ? grass_ready : lit_ready)[v.Index()];
      if (!ready) SetLighting(*p, f, shadow, view_proj, sun_to, sun_color, map_size);
      ready = true;
      p->Use();
      return p;
    };

    UploadInstances(queue.Instances());
    const Material* current = nullptr;
    GLProgram* program = nullptr;
    bool sky_drawn = false;
    for (const auto& b : queue.Batches()) {
      if (!sky_drawn && b.material->IsTransparentQueue()) {
        sky_drawn = true;
        SkyPass(f, view_proj, sun_to, sun_color);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        current = nullptr;
      }
      const GLMesh* gm = meshes.Get(*b.mesh, frame);
      if (!gm) continue;
      const Material& m = *b.material;
      if (m.shader == MaterialShader::Grass) {
        if (GLProgram* p = program_for(b)) DrawGrass(b, queue.Instances(), *p);
        current = nullptr;
        continue;
      }
      // Batches of one material differ in the lights that reach them.
      GLProgram* p = program_for(b);
      if (!p) continue;
      if (&m != current || p != program) {
        current = &m;
        program = p;
        SetMaterial(*program, m);
      }
      program->Set("u_receive_shadows", b.receive_shadows ? 1 : 0);
      DrawBatch(b, *gm);
    }
    if (!sky_drawn) SkyPass(f, view_proj, sun_to, sun_color);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
  }

  // Whether any of the command's triangles reaches into the rectangle: a draw call costs a
  // software renderer far more than this walk.
  static bool Touches(const DrawList2D& list, const DrawCommand2D& cmd, glm::vec2 lo, glm::vec2 hi) {
    glm::vec2 min(1e30f), max(-1e30f);
    for (uint32_t k = cmd.first_index; k < cmd.first_index + cmd.index_count; ++k) {
      const uint32_t index = list.indices[k];
      if (index >= list.vertices.size()) return true;  // let the driver deal with it, as before
      min = glm::min(min, list.vertices[index].position);
      max = glm::max(max, list.vertices[index].position);
    }
    return max.x >= lo.x - 1.0f && min.x <= hi.x + 1.0f && max.y >= lo.y - 1.0f && min.y <= hi.y + 1.0f;
  }

  // A list's vertices and indices into the overlay's buffers (the overlay's VAO bound).
  void UploadOverlay(const DrawList2D& list) {
    glBindBuffer(GL_ARRAY_BUFFER, overlay_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
  }

  // The lists as drawn in order, cut to `limit` when given.
  void DrawOverlayLists(const std::vector<DrawList2D>& lists, glm::ivec2 size, const PixelRect* limit) {
    overlay.Use();
    overlay.Set("u_screen", glm::vec2(size));
    overlay.Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlay_vao);
    for (const DrawList2D& list : lists) {
      UploadOverlay(list);
      for (const DrawCommand2D& cmd : list.commands) {
        if (cmd.index_count == 0 || uint64_t{cmd.first_index} + cmd.index_count > list.indices.size()) continue;
        glm::vec2 lo(0.0f), hi(size);
        const bool clipped = cmd.clip.z >= 0.0f && cmd.clip.w >= 0.0f;
        if (clipped) {
          lo = glm::vec2(cmd.clip.x, cmd.clip.y);
          hi = lo + glm::vec2(cmd.clip.z, cmd.clip.w);
        }
        if (limit) {
          lo = glm::max(lo, glm::vec2(limit->min));
          hi = glm::min(hi, glm::vec2(limit->max));
          if (hi.x <= lo.x || hi.y <= lo.y || !Touches(list, cmd, lo, hi)) continue;
        }
        if (clipped || limit) {
          glEnable(GL_SCISSOR_TEST);
          // Scissor rectangles count from the bottom.
          glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(static_cast<float>(size.y) - hi.y),
                    static_cast<GLsizei>(hi.x - lo.x), static_cast<GLsizei>(hi.y - lo.y));
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
        const Texture* t = cmd.texture;
        overlay.Set("u_texture_srgb", t && t->srgb && t->format == TextureFormat::RGBA8 ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(t, frame));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t{cmd.first_index} * sizeof(uint32_t)));
      }
    }
    glDisable(GL_SCISSOR_TEST);
  }

  // The tiles the overlay covers, through a program that reads the layer.
  void DrawCoveredTiles(GLProgram& p, glm::ivec2 size) {
    p.Use();
    p.Set("u_screen", glm::vec2(size));
    p.Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, overlay_layer.Texture());
    glBindVertexArray(overlay_vao);
    UploadOverlay(covered);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(covered.indices.size()), GL_UNSIGNED_INT, nullptr);
  }

  // Brings the kept layer up to date with this frame's lists, before the world is drawn;
  // false when there is no layer (the lists are then drawn straight over the frame).
  bool UpdateOverlayLayer(const std::vector<DrawList2D>& lists, glm::ivec2 size) {
    bool recreated = false;
    if (!overlay_layer.Ensure(size, &recreated)) {
      overlay_tiles.Invalidate();
      return false;
    }
    if (recreated) overlay_tiles.Invalidate();
    overlay_tiles.Update(lists, size);
    covered.Clear();
    for (const PixelRect& r : overlay_tiles.Covered()) covered.AddRect(glm::vec2(r.min), glm::vec2(r.max), glm::vec4(1.0f));
    if (overlay_tiles.Dirty().empty()) return true;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Blended into a cleared layer the colours add up premultiplied, and alpha as coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_layer.Bind();
    for (const PixelRect& r : overlay_tiles.Dirty()) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(r.min.x, size.y - r.max.y, r.max.x - r.min.x, r.max.y - r.min.y);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      DrawOverlayLists(lists, size, &r);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    return true;
  }

  // Where the layer is fully opaque nothing of the world will show: the depth there is set to
  // the near plane first, so the world's pixels behind the panels are never shaded.
  void MaskUnderOverlay(glm::ivec2 size) {
    if (covered.indices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawCoveredTiles(mask, size);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
  }

  // Lays the kept layer over the tiles the overlay covers.
  void CompositeOverlay(glm::ivec2 size) {
    if (covered.indices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawCoveredTiles(layer, size);
    glDisable(GL_BLEND);
  }

  // Over the finished world: the layer, or without one the lists themselves.
  void OverlayPass(const std::vector<DrawList2D>& lists, glm::ivec2 size, bool layered) {
    if (layered) {
      CompositeOverlay(size);
      return;
    }
    if (lists.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawOverlayLists(lists, size, nullptr);
    glDisable(GL_BLEND);
  }
};

GLRenderer::GLRenderer(RendererSettings settings) : Renderer(settings), impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::Create(RendererSettings settings) {
  std::unique_ptr<GLRenderer> r(new GLRenderer(settings));
  Impl& im = *r->impl_;
  std::string error;
  if (!im.lit.Check(&error) || !im.depth.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment, &error) ||
      !im.sky.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment, &error) ||
      !im.overlay.Build("overlay", glsl::kOverlayVertex, glsl::kOverlayFragment, &error) ||
      !im.layer.Build("overlay layer", glsl::kOverlayVertex, glsl::kLayerFragment, &error) ||
      !im.mask.Build("overlay mask", glsl::kMaskVertex, glsl::kMaskFragment, &error) || !im.grass.Build(&error)) {
    spdlog::error("render: {}", error);
    return nullptr;
  }
  glGenBuffers(1, &im.instance_buffer);
  glGenVertexArrays(1, &im.empty_vao);
  glGenVertexArrays(1, &im.overlay_vao);
  glGenBuffers(1, &im.overlay_vbo);
  glGenBuffers(1, &im.overlay_ibo);
  glBindVertexArray(im.overlay_vao);
  glBindBuffer(GL_ARRAY_BUFFER, im.overlay_vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  return r;
}

void GLRenderer::Render(const FrameDesc& f, const DrawQueue& queue, const ShadowFit* shadow,
                        const std::vector<DrawList2D>& overlays, RenderStats& stats) {
  Impl& im = *impl_;
  ++im.frame;
  RendererSettings& s = Settings();
  if (!im.targets.EnsureScene(f.viewport, s.msaa_samples)) return;
  if (shadow && !im.targets.EnsureShadow(s.shadow_map_size)) shadow = nullptr;

  im.variant = {s.cheap_lighting, s.soft_shadows};
  im.grass_density = std::clamp(s.grass_density, 0.0f, 1.0f);
  const glm::mat4 view_proj = f.camera.ViewProjection(f.viewport);
  const glm::vec3 travel = glm::length(f.sun.direction) > 1e-6f ? glm::normalize(f.sun.direction) : glm::vec3(0, -1, 0);
  const glm::vec3 sun_to = -travel;
  const glm::vec3 sun_color = SrgbToLinear(f.sun.color) * std::max(f.sun.intensity, 0.0f);

  const bool layered = im.UpdateOverlayLayer(overlays, f.viewport);
  if (!shadow) {
    im.shadow_drawn_at = 0;
  } else if (im.CanKeepShadow(*shadow, s.shadow_refresh, s.shadow_map_size)) {
    shadow = &im.kept_shadow;
    stats.shadow_map_kept = true;
  } else {
    im.ShadowPass(queue, *shadow);
    im.kept_shadow = *shadow;
    im.shadow_drawn_at = im.frame;
    im.shadow_drawn_size = s.shadow_map_size;
  }
  im.targets.BindScene();
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (layered) im.MaskUnderOverlay(f.viewport);
  im.WorldPass(f, queue, shadow, view_proj, sun_to, sun_color, s.shadow_map_size);
  im.OverlayPass(overlays, f.viewport, layered);
  glBindVertexArray(0);
  im.targets.ResolveAndPresent();

  if (im.frame % 120 == 0) {
    im.meshes.Evict(im.frame, kCacheAge);
    im.textures.Evict(im.frame, kCacheAge);
    im.grass.Evict(im.frame, kCacheAge);
  }
  if (GLenum err = glGetError(); err != GL_NO_ERROR && !im.reported_gl_error) {
    im.reported_gl_error = true;
    spdlog::error("render: OpenGL error 0x{:x} during a frame (further errors are not reported)", err);
  }
}

std::string GLRenderer::Device() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "opengl";
}

std::optional<Image> GLRenderer::ReadLastFrame() const { return impl_->targets.Read(); }

}  // namespace tw::engine
