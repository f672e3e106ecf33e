#pragma once
// The full-screen fade to black of scene changes, the night and the menus' load and new game,
// with an optional line of text over it. The game loop opens every scene by lifting it.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "game/ui/UIPanel.h"

namespace tw {

class BlackPanel : public UIPanel {
 public:
  engine::Ref<engine::UIText> text;  // optional

  static inline BlackPanel* _instance = nullptr;
  static BlackPanel* Get() { return _instance; }

  void ShowText(const std::string& line, bool instant);
  void Hide(bool instant = false) override;

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("text", &BlackPanel::text);
  }

 private:
  void SetText(const std::string& line);
};

}  // namespace tw
