#pragma once
// The options kept on this machine rather than in a save: the interface scale ("ui_scale", 0.75
// to 1.5 in steps of 0.05, applied at once to every canvas) and the graphics quality, which
// GraphicsSettings keeps and applies. The volumes live in the save data, the key bindings in
// Bindings. A damaged value falls back to its default with one log line.
#include <string>
#include <string_view>

namespace tw::engine {
class Prefs;
}

namespace tw {

class GameOptions {
 public:
  static constexpr const char* kScaleKey = "ui_scale";
  static constexpr float kMinScale = 0.75f;
  static constexpr float kMaxScale = 1.5f;
  static constexpr float kScaleStep = 0.05f;
  static constexpr const char* kQualities[] = {"low", "medium", "high"};

  // Reads the store over the defaults and applies it.
  static void Load(const engine::Prefs& prefs);
  // Back to the defaults, applied.
  static void Reset();
  // Whether every change is saved in the game's preference store (SaveSystem) from now on.
  static void SaveChanges(bool on);
  // "interface 125 %, graphics high"
  static std::string Summary();

  static float InterfaceScale();
  // Snapped to the nearest step within the range, applied to every canvas at once.
  static void SetInterfaceScale(float scale);
  static void StepInterfaceScale(int steps);

  static std::string GraphicsQuality();
  // False (nothing changes) for a value that is not one of kQualities.
  static bool SetGraphicsQuality(std::string_view quality);
  static void StepGraphicsQuality(int steps);  // round the three, wrapping
  static std::string QualityTitle(std::string_view quality);  // "Medium"

 private:
  static void Save();
};

}  // namespace tw
