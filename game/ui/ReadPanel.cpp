/*
 * Fills a title with either a text or a picture and then shows the panel. Callers find a panel
 * through a static map keyed by panel_id, which OnCreate fills and OnDestroy cleans up.
 */
#include "game/ui/ReadPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

TW_REGISTER_COMPONENT(ReadPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  // The map holds raw pointers and outlives the runtime, so it is emptied at shutdown.
  engine::Runtime::AddShutdownHook([] { ReadPanel::panel_list.clear(); });
  return true;
}();
}  // namespace

ReadPanel* ReadPanel::Get(int id) {
  auto it = panel_list.find(id);
  return it == panel_list.end() ? nullptr : it->second;
}

bool ReadPanel::IsAnyVisible() {
  for (const auto& [id, panel] : panel_list)
    if (panel->IsVisible()) return true;
  return false;
}

void ReadPanel::OnCreate() {
  UIPanel::OnCreate();
  panel_list[panel_id] = this;
  if (engine::UIButton* ok = ok_button.Get()) ok->onClick.Add(*this, [this] { ClickOK(); });
}

void ReadPanel::OnDestroy() {
  UIPanel::OnDestroy();
  // A later panel may have taken the id.
  if (auto it = panel_list.find(panel_id); it != panel_list.end() && it->second == this) panel_list.erase(it);
}

void ReadPanel::ShowPanel(const std::string& atitle, const std::string& adesc) {
  if (engine::UIText* t = title.Get()) t->SetText(atitle);
  if (engine::UIText* d = desc.Get()) d->SetText(adesc);
  // One panel can serve both overloads, so a picture left from an earlier reading is hidden here.
  if (engine::UIImage* img = image.Get()) img->object().SetActive(false);
  Show();
}

void ReadPanel::ShowPanel(const std::string& atitle, std::shared_ptr<engine::Texture> sprite) {
  if (engine::UIText* t = title.Get()) t->SetText(atitle);
  // The text of an earlier reading would otherwise stay beside the picture.
  if (engine::UIText* d = desc.Get()) d->SetText("");
  if (engine::UIImage* img = image.Get()) {
    img->SetSprite(std::move(sprite));
    img->object().SetActive(true);
  }
  Show();
}

}  // namespace tw
