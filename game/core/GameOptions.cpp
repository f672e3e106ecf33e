/*
 * Keeps the interface scale in one process-wide state and passes graphics quality through to
 * GraphicsSettings. A new scale is snapped, applied to the canvases, then written to the
 * preferences only while saving is on. Load works with saving off and restores the flag at the
 * end.
 */
#include "game/core/GameOptions.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/platform/Prefs.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/UICanvas.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/SaveSystem.h"

namespace tw {

namespace {

struct State {
  float scale = 1.0f;
  bool save = false;
};

State& St() {
  static State state;
  return state;
}

// Clamps first, then rounds to whole steps: 1.27 / 0.05 is 25.4, so 25 steps give 1.25.
float Snap(float scale) {
  const float steps = std::round((std::clamp(scale, GameOptions::kMinScale, GameOptions::kMaxScale)) /
                                 GameOptions::kScaleStep);
  return steps * GameOptions::kScaleStep;
}

int QualityIndex(std::string_view quality) {
  for (int i = 0; i < 3; ++i)
    if (quality == GameOptions::kQualities[i]) return i;
  return -1;
}

std::string CurrentQuality() { return std::string(engine::GraphicsQualities::Name(GraphicsSettings::Get())); }

}  // namespace

void GameOptions::Reset() {
  State& s = St();
  // The flag is not an option, so it survives the return to defaults.
  const bool save = s.save;
  s = State{};
  s.save = save;
  engine::UICanvas::SetInterfaceScale(s.scale);
}

void GameOptions::Load(const engine::Prefs& prefs) {
  const bool save = St().save;
  St().save = false;  // nothing is written while the store is read
  Reset();
  State& s = St();
  if (prefs.Has(kScaleKey)) {
    const float scale = prefs.GetFloat(kScaleKey, -1.0f);
    // The tolerance admits a stored limit that reads back slightly off; Snap then clamps it into
    // range.
    if (std::isfinite(scale) && scale >= kMinScale - 1e-4f && scale <= kMaxScale + 1e-4f)
      s.scale = Snap(scale);
    else
      spdlog::warn("preferences: \"{}\" is no scale from {} to {}; the interface keeps 100 %", kScaleKey, kMinScale,
                   kMaxScale);
  }
  engine::UICanvas::SetInterfaceScale(s.scale);
  s.save = save;
}

void GameOptions::SaveChanges(bool on) { St().save = on; }

std::string GameOptions::Summary() {
  return "interface " + std::to_string(static_cast<int>(std::lround(St().scale * 100.0f))) + " %, graphics " +
         CurrentQuality();
}

float GameOptions::InterfaceScale() { return St().scale; }

void GameOptions::SetInterfaceScale(float scale) {
  // std::clamp would let NaN through to the canvases.
  if (!std::isfinite(scale)) return;
  St().scale = Snap(scale);
  engine::UICanvas::SetInterfaceScale(St().scale);
  Save();
}

void GameOptions::StepInterfaceScale(int steps) { SetInterfaceScale(St().scale + static_cast<float>(steps) * kScaleStep); }

std::string GameOptions::GraphicsQuality() { return CurrentQuality(); }

bool GameOptions::SetGraphicsQuality(std::string_view quality) {
  const auto level = engine::GraphicsQualities::FromName(quality);
  if (!level) return false;
  // Set writes the preference itself, so SaveChanges does not hold it back.
  GraphicsSettings::Set(*level);
  return true;
}

void GameOptions::StepGraphicsQuality(int steps) {
  // A name outside the list gives -1 and counts as low.
  const int i = std::max(QualityIndex(CurrentQuality()), 0);
  // The added 3 keeps backward steps in range: from low, one step back is (-1 + 3) % 3 = 2, high.
  SetGraphicsQuality(kQualities[((i + steps) % 3 + 3) % 3]);
}

std::string GameOptions::QualityTitle(std::string_view quality) {
  std::string title(quality);
  if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

void GameOptions::Save() {
  const State& s = St();
  if (!s.save) return;
  engine::Prefs& prefs = SaveSystem::Preferences();
  // The -1 default differs from every snapped scale, so a missing key is written, while an equal
  // stored value is left alone.
  if (prefs.GetFloat(kScaleKey, -1.0f) != s.scale) prefs.SetFloat(kScaleKey, s.scale);
}

}  // namespace tw
