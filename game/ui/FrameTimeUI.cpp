/*
 * Toggles a frame-timing text with a key and rewrites it at a fixed interval while it is shown.
 * The choice is static, so OnCreate applies it to each new instance, and SetShown keeps flag,
 * panel and timer in step.
 */
#include "game/ui/FrameTimeUI.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameStats.h"
#include "game/controls/Bindings.h"

namespace tw {

TW_REGISTER_COMPONENT(FrameTimeUI, 0)

std::string FrameTimeUI::Readout(const engine::FrameStats* stats) {
  // Without stats or before the first frame there is nothing to average, so a fixed text is given.
  if (!stats || stats->Frames() == 0) return kNoTiming;
  const engine::FrameStats::Recent r = stats->LastSecond();
  return fmt::format("{:.0f} fps   {:.1f} ms   slowest {:.1f} ms", r.fps, r.mean_ms, r.slowest_ms);
}

void FrameTimeUI::OnCreate() { SetShown(shown); }

void FrameTimeUI::SetShown(bool on) {
  shown = on;
  timer_ = 0.0f;
  if (engine::Object* p = panel.Get()) p->SetActive(on);
  if (on) Refresh();
}

void FrameTimeUI::OnFrame() {
  const engine::Input* in = engine::Input::Find();
  // Ignored while a key is being captured for a binding, so pressing this key there does not
  // toggle the readout.
  if (in && !Bindings::Get().capturing && in->GetKeyDown(Bindings::Get().Key("frame_time"))) SetShown(!shown);
  if (!shown) return;
  // Real frames, not game time: the readout runs on while the game is paused.
  timer_ += runtime().time.unscaled_delta_time;
  if (timer_ < refresh_interval) return;
  timer_ = 0.0f;
  Refresh();
}

void FrameTimeUI::Refresh() {
  if (engine::UIText* t = text.Get()) t->SetText(Readout(engine::FrameStats::Find()));
}

}  // namespace tw
