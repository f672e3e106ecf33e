#pragma once
// An obstacle (a tree, a roof) that turns see-through while it stands between the camera and the
// player: within `distance` of the camera's target, on the camera's side of it. It checks every
// refresh_rate seconds and swaps its renderers' materials for fading copies made once, at
// creation; materials without a colour of their own (grass) stay as they are.
#include <memory>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

class Selectable;

class TransparentBehindFX : public engine::Component {
 public:
  float opacity = 0.5f;
  float distance = 5.0f;
  float refresh_rate = 0.25f;

  engine::Ref<Selectable> select;
  std::vector<engine::Ref<engine::MeshRenderer>> renders;
  float timer = 0.0f;
  // Index-aligned with the renderers' material slots, in order; null where a slot has no copies.
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> materials_transparent;
  bool is_transparent = false;  // as last set

  static inline std::vector<TransparentBehindFX*> see_list;
  static const std::vector<TransparentBehindFX*>& GetAll() { return see_list; }

  // Whether the object stands between the camera and its target now.
  bool IsBehind() const;
  void SetMaterial(bool transparent);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("opacity", &TransparentBehindFX::opacity, {0, 1})
        .Field("distance", &TransparentBehindFX::distance, {0, 10000})
        .Field("refresh_rate", &TransparentBehindFX::refresh_rate, {0, 60});
  }

 private:
  std::vector<size_t> slot_counts_;  // per renderer, so the lists stay aligned past a lost one
};

}  // namespace tw
