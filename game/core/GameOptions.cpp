#include "game/core/GameOptions.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/platform/Prefs.h"
#include "engine/ui/UICanvas.h"
#include "game/core/SaveSystem.h"

namespace tw {

namespace {

struct State {
  float scale = 1.0f;
  std::string quality = GameOptions::kDefaultQuality;
  bool save = false;
};

State& St() {
  static State state;
  return state;
}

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

}  // namespace

void GameOptions::Reset() {
  State& s = St();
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
    if (std::isfinite(scale) && scale >= kMinScale - 1e-4f && scale <= kMaxScale + 1e-4f)
      s.scale = Snap(scale);
    else
      spdlog::warn("preferences: \"{}\" is no scale from {} to {}; the interface keeps 100 %", kScaleKey, kMinScale,
                   kMaxScale);
  }
  if (prefs.Has(kQualityKey)) {
    const std::string quality = prefs.GetString(kQualityKey, "");
    if (QualityIndex(quality) >= 0)
      s.quality = quality;
    else
      spdlog::warn("preferences: \"{}\" is none of low, medium, high; the graphics keep {}", kQualityKey,
                   kDefaultQuality);
  }
  engine::UICanvas::SetInterfaceScale(s.scale);
  s.save = save;
}

void GameOptions::SaveChanges(bool on) { St().save = on; }

std::string GameOptions::Summary() {
  return "interface " + std::to_string(static_cast<int>(std::lround(St().scale * 100.0f))) + " %, graphics " +
         St().quality;
}

float GameOptions::InterfaceScale() { return St().scale; }

void GameOptions::SetInterfaceScale(float scale) {
  if (!std::isfinite(scale)) return;
  St().scale = Snap(scale);
  engine::UICanvas::SetInterfaceScale(St().scale);
  Save();
}

void GameOptions::StepInterfaceScale(int steps) { SetInterfaceScale(St().scale + static_cast<float>(steps) * kScaleStep); }

std::string GameOptions::GraphicsQuality() { return St().quality; }

bool GameOptions::SetGraphicsQuality(std::string_view quality) {
  if (QualityIndex(quality) < 0) return false;
  St().quality = std::string(quality);
  // The renderer's quality setting is not built yet (docs/architecture.md): the choice is kept
  // for it.
  Save();
  return true;
}

void GameOptions::StepGraphicsQuality(int steps) {
  const int i = std::max(QualityIndex(St().quality), 0);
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
  if (prefs.GetFloat(kScaleKey, -1.0f) != s.scale) prefs.SetFloat(kScaleKey, s.scale);
  if (prefs.GetString(kQualityKey, "") != s.quality) prefs.SetString(kQualityKey, s.quality);
}

}  // namespace tw
