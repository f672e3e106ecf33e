// The options kept on this machine: the interface scale snaps to its steps within 75 % to 150 %
// and reaches every canvas at once; the scale goes through the preference file, where a damaged
// value falls back to its default; the quality row goes through the game's graphics setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Prefs.h"
#include "engine/ui/UICanvas.h"
#include "game/core/GameOptions.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/SaveSystem.h"

namespace tw {
namespace {

class GameOptionsTest : public ::testing::Test {
 protected:
  // The options are static and outlive a test, so each one starts from the defaults. Saving is
  // switched off before the reset so that the defaults are not written as choices. The process id
  // in the name keeps test programs running side by side out of each other's files.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tw_options_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SaveSystem::Open(dir, dir / "prefs.json");
    GameOptions::SaveChanges(false);
    GameOptions::Reset();
    GraphicsSettings::Set(engine::GraphicsQuality::High);
  }
  // The preferences are closed before their directory is removed.
  void TearDown() override {
    GameOptions::SaveChanges(false);
    GameOptions::Reset();
    SaveSystem::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(GameOptionsTest, TheScaleSnapsToItsStepsAndReachesEveryCanvas) {
  struct Case {
    float asked, kept;
  };
  // 0.5 and 9 lie outside the range and land on its ends; 1.12 and 0.77 lie between steps and go
  // to the closest one.
  const Case cases[] = {{1.25f, 1.25f}, {0.5f, 0.75f}, {9.0f, 1.5f}, {1.12f, 1.1f}, {0.77f, 0.75f}};
  for (const Case& c : cases) {
    GameOptions::SetInterfaceScale(c.asked);
    EXPECT_NEAR(GameOptions::InterfaceScale(), c.kept, 1e-5f) << c.asked;
    EXPECT_NEAR(engine::UICanvas::InterfaceScale(), c.kept, 1e-5f);
  }
  GameOptions::SetInterfaceScale(1.5f);
  GameOptions::StepInterfaceScale(1);
  EXPECT_NEAR(GameOptions::InterfaceScale(), 1.5f, 1e-5f) << "no step past the largest";
  EXPECT_EQ(GameOptions::Summary(), "interface 150 %, graphics high");
  // Unlike the scale, which stops at its largest step, the quality wraps: one step up from high is
  // low.
  GameOptions::StepGraphicsQuality(1);
  EXPECT_EQ(GameOptions::GraphicsQuality(), "low") << "the qualities go round";
  EXPECT_FALSE(GameOptions::SetGraphicsQuality("ultra"));
  EXPECT_EQ(GameOptions::GraphicsQuality(), "low");
}

TEST_F(GameOptionsTest, ChoicesRoundTripAndDamageFallsBack) {
  // Saving is on just for the two choices. It goes off again before the reset, or the defaults
  // would replace them in the file.
  GameOptions::SaveChanges(true);
  GameOptions::SetInterfaceScale(1.25f);
  GameOptions::SetGraphicsQuality("medium");
  GameOptions::SaveChanges(false);
  GameOptions::Reset();
  EXPECT_NEAR(engine::UICanvas::InterfaceScale(), 1.0f, 1e-5f);
  {
    // A separate Prefs object on the same path, so the values come from the file and not from the
    // instance SaveSystem holds open.
    engine::Prefs prefs(dir / "prefs.json");
    GameOptions::Load(prefs);
    EXPECT_EQ(prefs.GetString(GraphicsSettings::kPrefKey, ""), "medium") << "the row saves the quality";
  }
  EXPECT_NEAR(GameOptions::InterfaceScale(), 1.25f, 1e-5f);
  EXPECT_NEAR(engine::UICanvas::InterfaceScale(), 1.25f, 1e-5f) << "applied when read";
  EXPECT_EQ(GameOptions::GraphicsQuality(), "medium");

  struct Damage {
    const char* scale;  // JSON text of the value
    const char* quality;
  };
  // Out-of-range numbers are not clamped here as SetInterfaceScale does: 3 gives 1, not 1.5. The
  // first row starts from the 1.25 loaded above, so it also shows that a bad value replaces the
  // current scale.
  for (const Damage& d : {Damage{"3", "\"ultra\""}, Damage{"\"big\"", "7"}, Damage{"0.1", "null"}}) {
    std::filesystem::remove(dir / "prefs.json");
    {
      // Written by hand so that the file can hold wrong types; closing it puts the text on disk
      // before Prefs reads it.
      std::FILE* f = std::fopen((dir / "prefs.json").c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fprintf(f, "{\"ui_scale\": %s, \"graphics_quality\": %s}", d.scale, d.quality);
      std::fclose(f);
    }
    engine::Prefs prefs(dir / "prefs.json");
    GameOptions::Load(prefs);
    EXPECT_NEAR(GameOptions::InterfaceScale(), 1.0f, 1e-5f) << d.scale << " beside " << d.quality;
  }
}

}  // namespace
}  // namespace tw
