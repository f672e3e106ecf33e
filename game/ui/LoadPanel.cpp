/*
 * Fills the layout's entries with the saves on disk and starts loading the one chosen. ShowSaves
 * builds the sorted list and records in `saves` which name each slot index stands for; a click
 * later comes back as an index that OnClickSave looks up there. The load itself is a
 * MenuTransition routine run by this panel.
 */
#include "game/ui/LoadPanel.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/LocalTime.h"
#include "game/core/PlayerData.h"
#include "game/controls/PlayerControls.h"
#include "game/core/SaveSystem.h"
#include "game/ui/MenuTransition.h"
#include "game/ui/PausePanel.h"
#include "game/ui/TimeClockUI.h"

namespace tw {

TW_REGISTER_COMPONENT(LoadPanel, 0)

std::vector<std::string> LoadPanel::ListSaves() {
  std::vector<std::string> names = SaveSystem::GetAllSave();
  std::sort(names.begin(), names.end());
  const std::string last = SaveSystem::GetLastSave();
  // Moves only the last save to the front and keeps the rest sorted: a, b, c, d with c last
  // becomes c, a, b, d. A last save that is not in the list changes nothing.
  if (auto it = std::find(names.begin(), names.end(), last); it != names.end()) std::rotate(names.begin(), it, it + 1);
  return names;
}

std::string LoadPanel::RowText(const std::string& name) {
  const std::unique_ptr<PlayerData> data = SaveSystem::LoadFile(name);
  if (!data) return name;
  // The first sixteen characters end at the minutes.
  const std::string saved = engine::LocalTime::FromTicks(data->last_save.ticks).ToString().substr(0, 16);
  return name + "\nDay " + std::to_string(data->day) + ", " + TimeClockUI::TimeText(data->day_time) + " \u00b7 " +
         saved;
}

void LoadPanel::OnCreate() {
  UISlotPanel::OnCreate();
  onClickSlot.Add(*this, [this](UISlot* slot) {
    if (!slot) return;
    MenuTransition::PlayClick();
    if (slot == back_btn.Get()) OnClickBack();
    else OnClickSave(slot->index);
  });
  onPressAccept.Add(*this, [](UISlot* slot) {
    if (auto* button = dynamic_cast<MenuButton*>(slot)) button->Click();
  });
  onPressCancel.Add(*this, [this](UISlot*) { OnClickBack(); });
}

void LoadPanel::ShowSaves() {
  const std::vector<std::string> names = ListSaves();
  saves.clear();
  size_t next = 0;
  for (const auto& slot : slots) {
    if (!slot || slot.Get() == back_btn.Get()) continue;
    const bool used = next < names.size();
    slot->object().SetActive(used);
    if (used) {
      if (auto* button = dynamic_cast<MenuButton*>(slot.Get())) button->SetLabel(RowText(names[next]));
      // Entries are kept by slot index, not by row. With Back at index 1 between two entries,
      // `saves` holds a name, an empty string, a name; OnClickSave refuses the empty one.
      saves.resize(static_cast<size_t>(slot->index) + 1);
      saves[static_cast<size_t>(slot->index)] = names[next++];
    }
  }
  if (engine::UIText* empty = empty_text.Get()) empty->SetText(names.empty() ? kNoSaves : "");
  Show();
  const MenuButton* back = back_btn.Get();
  selection_index = names.empty() && back ? back->index : 0;
  if (PlayerControls::IsAnyGamePad()) Focus();
}

void LoadPanel::OnClickSave(int index) {
  if (index < 0 || static_cast<size_t>(index) >= saves.size() || saves[static_cast<size_t>(index)].empty()) return;
  // A second choice during the fade is ignored, so two loads do not run at once.
  if (!transition_) transition_ = StartRoutine(MenuTransition::Load(saves[static_cast<size_t>(index)]));
}

void LoadPanel::OnClickBack() {
  Hide();
  if (PausePanel* pause = PausePanel::Get(); pause && focused) pause->Focus();
}

}  // namespace tw
