#pragma once
// A sign, a note or a picture read from a world object: a title over a text, or over an image.
// Panels register under their panel_id (the text panel is 0, the picture panel 1); a later
// panel with the same id replaces the earlier one. OK closes it.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/UIPanel.h"

namespace tw {

class ReadPanel : public UIPanel {
 public:
  static constexpr int kTextPanel = 0;
  static constexpr int kImagePanel = 1;

  int panel_id = 0;
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> desc;  // optional on the picture panel
  engine::Ref<engine::UIImage> image;
  engine::Ref<engine::UIButton> ok_button;  // optional

  static inline std::map<int, ReadPanel*> panel_list;

  static ReadPanel* Get(int id);
  static bool IsAnyVisible();

  void ShowPanel(const std::string& atitle, const std::string& adesc);
  void ShowPanel(const std::string& atitle, std::shared_ptr<engine::Texture> sprite);
  void ClickOK() { Hide(); }

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("panel_id", &ReadPanel::panel_id)
        .Field("title", &ReadPanel::title)
        .Field("desc", &ReadPanel::desc)
        .Field("image", &ReadPanel::image)
        .Field("ok_button", &ReadPanel::ok_button);
  }
};

}  // namespace tw
