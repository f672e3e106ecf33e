#pragma once
// The saved games, opened from the pause menu's load entry: one entry per save, the last save
// first, then by name (as many as the layout has entries), and a way back. Choosing one fades
// out and loads it.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIText.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class LoadPanel : public UISlotPanel {
 public:
  static constexpr const char* kNoSaves = "No saved games yet";

  engine::Ref<MenuButton> back_btn;
  engine::Ref<engine::UIText> empty_text;  // optional: shown when there is no save

  std::vector<std::string> saves;  // the save of each entry, by slot index

  // The save names on disk, the last save first.
  static std::vector<std::string> ListSaves();
  // What the entry of a save says: its name, then the day and hour in the game and the date
  // it was last saved ("farm\nDay 3, 14:20 · 2024-05-01 18:32"); the name alone when it does not read.
  static std::string RowText(const std::string& name);
  void ShowSaves();
  void OnClickSave(int index);
  void OnClickBack();

  void OnCreate() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("back_btn", &LoadPanel::back_btn).Field("empty_text", &LoadPanel::empty_text);
  }

 private:
  engine::RoutineHandle transition_;
};

}  // namespace tw
