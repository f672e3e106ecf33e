#pragma once
// Reads a recipe book, a plan or a note: the player learns the recipes it teaches, so they are
// listed for crafting from then on.
#include <vector>

#include "engine/assets/Field.h"
#include "game/content/ContentMedia.h"
#include "game/content/CraftData.h"
#include "game/content/SAction.h"

namespace tw {

class ActionLearn : public SAction {
 public:
  AudioClipMedia learn_audio;
  bool destroy_on_learn = true;  // one unit is used up
  std::vector<const CraftData*> learn_list;

  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("learn_audio", &ActionLearn::learn_audio)
        .Field("destroy_on_learn", &ActionLearn::destroy_on_learn)
        .Field("learn_list", &ActionLearn::learn_list);
  }
};

}  // namespace tw
