#pragma once
// Looking at a picture an item carries (a map, a drawing): its title over the image, in the
// picture reading panel (panel 1).
#include "game/content/ContentMedia.h"
#include "game/content/SAction.h"

namespace tw {

class ActionReadImage : public SAction {
 public:
  SpriteMedia image;

  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("image", &ActionReadImage::image);
  }
};

}  // namespace tw
