/*
 * Keeps the scene's renderers, cameras and lights, and feeds them to the Renderer once per frame.
 * renderers_ and placed_ run in parallel, indexed by each MeshRenderer's slot_, and must grow,
 * shrink and swap together. A negative radius in placed_ means the bounding sphere is stale; moves
 * and Remeasure() set it, and OnFrameEnd() measures again. That method opens the frame with
 * CurrentFrame(), culls and submits the meshes, then runs the overlays before closing it.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/SunLight.h"

namespace tw::engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  // A second registration of the same item changes nothing, so the constructor's scan and a
  // component's own call cannot list it twice.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// The earliest registered active item wins, which is why removal from these lists must keep their
// order.
template <class T>
T* FirstActive(const std::vector<T*>& list) {
  for (T* t : list)
    if (t->IsActiveAndEnabled()) return t;
  return nullptr;
}

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

RenderService::RenderService(Runtime& runtime, std::unique_ptr<Renderer> renderer, glm::ivec2 viewport)
    : renderer_(std::move(renderer)), viewport_(glm::max(viewport, glm::ivec2(1))) {
  default_material_.name = "default";
  default_material_.color = {0.7f, 0.7f, 0.7f, 1.0f};
  // Picks up components created before this service, such as a PointLight whose OnCreate found no
  // service to join. Those not yet created are skipped.
  for (const auto& o : runtime.scene().objects()) {
    if (o->IsDestroying()) continue;
    for (const auto& c : o->components()) {
      if (!c->IsCreated() || c->IsDestroying()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) Add(*r);
      if (auto* cam = dynamic_cast<Camera*>(c.get())) Add(*cam);
      if (auto* sun = dynamic_cast<SunLight*>(c.get())) Add(*sun);
      if (auto* light = dynamic_cast<PointLight*>(c.get())) Add(*light);
    }
  }
  ReadSceneSettings();
}

RenderService::~RenderService() {
  // Add() takes a slot of 0 or more as already registered, so a stale one would keep the renderer
  // out of a later service.
  for (MeshRenderer* r : renderers_) r->slot_ = -1;
}

RenderService* RenderService::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<RenderService>() : nullptr;
}

void RenderService::Add(MeshRenderer& r) {
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
  placed_.emplace_back();
  // A blind renderer is never given the world, so a headless run follows no moves for it.
  if (renderer_->DrawsWorld()) moves_.Watch(r.transform());
}

void RenderService::Remove(MeshRenderer& r) {
  const int slot = r.slot_;
  // The slot must also point back at this very renderer; otherwise the swap below would throw out
  // another one.
  if (slot < 0 || slot >= static_cast<int>(renderers_.size()) || renderers_[static_cast<size_t>(slot)] != &r) return;
  // Swap with the last one: removal stays O(1) however many props a farm has.
  MeshRenderer* last = renderers_.back();
  // With five renderers, removing slot 1 moves the one from slot 4 into it and sets its slot_ to 1
  // before the arrays shrink to four.
  renderers_[static_cast<size_t>(slot)] = last;
  placed_[static_cast<size_t>(slot)] = placed_.back();
  last->slot_ = slot;
  renderers_.pop_back();
  placed_.pop_back();
  // Must follow the update of last->slot_: when r is itself the last, that line has just given it
  // its old slot again.
  r.slot_ = -1;
  // The transform stays watched while another renderer of its object is still here.
  for (const auto& c : r.object().components())
    if (const auto* other = dynamic_cast<const MeshRenderer*>(c.get()); other && other != &r && other->slot_ >= 0)
      return;
  moves_.Unwatch(r.transform());
}

void RenderService::Remeasure(const MeshRenderer& r) {
  // Does nothing for a renderer that is not registered here.
  if (r.slot_ >= 0 && r.slot_ < static_cast<int>(placed_.size()) && renderers_[static_cast<size_t>(r.slot_)] == &r)
    placed_[static_cast<size_t>(r.slot_)].radius = -1.0f;
}

void RenderService::TakeMoves() {
  // Drains the whole queue. One transform may carry several renderers, and each gets its sphere
  // marked stale.
  while (Transform* t = moves_.TakeMoved())
    for (const auto& c : t->object().components())
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(c.get()); mr && mr->slot_ >= 0)
        placed_[static_cast<size_t>(mr->slot_)].radius = -1.0f;
}

void RenderService::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderService::Remove(Camera& c) { RemoveKeepingOrder(cameras_, c); }
void RenderService::Add(SunLight& s) { AddOnce(suns_, s); }
void RenderService::Remove(SunLight& s) { RemoveKeepingOrder(suns_, s); }
void RenderService::Add(PointLight& l) { AddOnce(point_lights_, l); }
void RenderService::Remove(PointLight& l) { RemoveKeepingOrder(point_lights_, l); }

Camera* RenderService::ActiveCamera() const { return FirstActive(cameras_); }
SunLight* RenderService::ActiveSun() const { return FirstActive(suns_); }

int RenderService::AddOverlay(std::function<void(Renderer&)> draw) {
  // Ids only count up, so a removed overlay's id is not handed out again. Overlays draw in the
  // order they were added.
  const int id = next_overlay_id_++;
  overlays_.emplace_back(id, std::move(draw));
  return id;
}

void RenderService::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderService::ReadSceneSettings() {
  const SceneManager* scenes = SceneManager::Current();
  // Without a current scene manager, the sky and sun keep the values they have.
  if (!scenes) return;
  const SceneSettings::Lighting& l = scenes->Settings().lighting;
  sky.zenith_color = Rgb(l.sky_color);
  sky.horizon_color = Rgb(l.horizon_color);
  sky.ground_color = Rgb(l.ground_color);
  sky.ambient_intensity = l.ambient_intensity;
  sky.fog_density = l.fog_density;
  scene_sun.direction = l.sun_direction;
  scene_sun.color = Rgb(l.sun_color);
  scene_sun.intensity = l.sun_intensity;
  scene_sun.shadow_strength = l.shadow_strength;
}

void RenderService::OnSceneLoaded(Scene&) { ReadSceneSettings(); }

FrameDesc RenderService::CurrentFrame() const {
  FrameDesc f;
  f.viewport = viewport_;
  if (const Runtime* rt = Runtime::CurrentOrNull()) f.time = static_cast<float>(rt->time.time);
  f.sky = sky;
  // The scene's sun is the fallback; an active SunLight replaces it along with the ambient
  // intensity, while the other sky values stay.
  f.sun = scene_sun;
  if (const SunLight* sun = ActiveSun()) {
    f.sun = sun->Desc();
    f.sky.ambient_intensity = sun->ambient_intensity;
  }
  if (const Camera* cam = ActiveCamera()) f.camera = cam->Desc();
  // Needs f.camera filled in first, since lights are ranked by distance to it.
  GatherPointLights(f);
  return f;
}

void RenderService::GatherPointLights(FrameDesc& f) const {
  // The nearest lights to the camera, kept sorted by distance while they are picked.
  PointLights& out = f.point_lights;
  // Squared distances, parallel to out.lights; ordering them needs no square root.
  std::array<float, PointLights::kMax> dist{};
  out.count = 0;
  for (const PointLight* l : point_lights_) {
    if (!l->IsActiveAndEnabled() || l->intensity <= 0.0f) continue;
    const PointLightDesc d = l->Desc();
    const glm::vec3 to = d.position - f.camera.position;
    const float d2 = glm::dot(to, to);
    // Looks for the place from the far end. With 1, 4 and 9 stored, a new 5 passes the 9 and stops
    // at index 2; the 9 then shifts to 3. Equal distances keep registration order, as the
    // comparison is strict.
    int at = out.count;
    while (at > 0 && dist[static_cast<size_t>(at - 1)] > d2) --at;
    // The list is full and nothing in it is farther than this light.
    if (at >= PointLights::kMax) continue;
    // While there is room this is the free place past the end; once full it is index 7, so the
    // shift overwrites the farthest light.
    const int last = std::min(out.count, PointLights::kMax - 1);
    for (int i = last; i > at; --i) {
      out.lights[static_cast<size_t>(i)] = out.lights[static_cast<size_t>(i - 1)];
      dist[static_cast<size_t>(i)] = dist[static_cast<size_t>(i - 1)];
    }
    out.lights[static_cast<size_t>(at)] = d;
    dist[static_cast<size_t>(at)] = d2;
    out.count = std::min(out.count + 1, PointLights::kMax);
  }
}

void RenderService::Submit(const MeshRenderer& mr, const Mesh& mesh) {
  DrawItem item;
  item.mesh = &mesh;
  item.world = mr.transform().LocalToWorld();
  item.cast_shadows = mr.cast_shadows;
  item.receive_shadows = mr.receive_shadows;
  // A renderer without materials still draws once, with the default material.
  const size_t slots = std::max<size_t>(mr.materials.size(), 1);
  const size_t last_submesh = mesh.SubMeshCount() - 1;
  for (size_t i = 0; i < slots; ++i) {
    const Material* m = mr.GetMaterial(i);
    item.material = m ? m : &default_material_;
    // Materials beyond the submeshes draw the last one again, as extra layers: three materials on
    // two submeshes draw 0, 1, 1.
    item.submesh = static_cast<uint32_t>(std::min(i, last_submesh));
    renderer_->Draw(item);
  }
}

void RenderService::OnFrameEnd() {
  Renderer& r = *renderer_;
  r.BeginFrame(CurrentFrame());
  if (!r.DrawsWorld()) {
    // Nobody sees the frame: it is counted, and nothing is gathered for it.
    r.EndFrame();
    return;
  }
  // Comes before the loop, so whatever moved since the last frame is judged by its new place.
  TakeMoves();
  ++frames_;
  for (size_t slot = 0; slot < renderers_.size(); ++slot) {
    // Most of a big farm is out of view and casts nothing into it: judged by where it was
    // last measured, it is passed over without reading the renderer, its object or its
    // transform (each a cache miss). A sixteenth of the renderers is read each frame anyway,
    // so a mesh swapped or edited behind SetMesh's back shows within 16 frames.
    Placed& p = placed_[slot];
    // Slot 35 has 35 & 15 = 3, so it is read on frames 3, 19, 35 and so on, which spreads the work
    // evenly.
    const bool recheck = p.radius < 0.0f || (slot & 15) == (frames_ & 15);
    if (!recheck && !r.MaySee(p.centre, p.radius)) continue;
    const MeshRenderer& mr = *renderers_[slot];
    const Mesh* mesh = mr.GetMesh();
    if (!mesh) {
      // Stays stale, so the slot is looked at every frame and measured as soon as a mesh turns up.
      p.radius = -1.0f;
      continue;
    }
    // Without a recheck the sphere has already passed MaySee above, and asking again is needed
    // only if it is measured anew.
    bool judged = !recheck;
    if (p.radius < 0.0f || p.mesh != mesh || p.revision != mesh->Revision()) {
      p.mesh = mesh;
      p.revision = mesh->Revision();
      DrawQueue::WorldSphere(*mesh, mr.transform().LocalToWorld(), p.centre, p.radius);
      judged = false;
    }
    if (!judged && !r.MaySee(p.centre, p.radius)) continue;
    // Asked last, so an inactive renderer still gets its sphere updated.
    if (mr.IsActiveAndEnabled()) Submit(mr, *mesh);
  }
  // Overlays may add or remove overlays while drawing.
  auto overlays = overlays_;
  for (auto& [id, draw] : overlays) draw(r);
  r.EndFrame();
}

}  // namespace tw::engine
