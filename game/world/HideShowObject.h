#pragma once
// An object the story shows or hides (a bridge that appears, a rock that goes). Its state is
// kept in the save data under its uid once it has been hidden; until then visible_at_start
// decides at every load.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class UniqueID;

class HideShowObject : public engine::Component {
 public:
  static constexpr const char* kMissingUID = "UID is empty on {}. It is required for HideShowObject";
  static constexpr double kWarnWindow = 0.1;  // seconds of play in which a missing uid is reported

  bool visible_at_start = true;
  engine::Ref<UniqueID> unique_id;  // found at creation

  void Show();
  void Hide();
  bool HasUID() const;

  void OnCreate() override;
  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("visible_at_start", &HideShowObject::visible_at_start);
  }
};

}  // namespace tw
