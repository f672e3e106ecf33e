#pragma once
// Group opacity: alpha multiplies the opacity of every widget on this object and below it.
// A group can also stop its widgets from taking the pointer (blocks_raycasts) or from reacting
// to it (interactable); both carry down to children.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw::engine {

class UIGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;  // starts a new opacity instead of multiplying the parents'

  template <class F>
  static void Describe(F& f) {
    f.Field("alpha", &UIGroup::alpha, {0, 1})
        .Field("interactable", &UIGroup::interactable)
        .Field("blocks_raycasts", &UIGroup::blocks_raycasts)
        .Field("ignore_parent_groups", &UIGroup::ignore_parent_groups);
  }
};

}  // namespace tw::engine
