/*
 * Checks how the graphics quality is chosen at start, applied to the renderer and kept in the
 * preference file. Each test opens a preference file in its own temporary directory, adds a
 * renderer to the runtime and calls Start with either no override or a command line choice. The
 * results are read in three places: the current quality, the renderer's settings and the saved
 * text. Start is given no renderer, so one has to be added to the runtime first.
 */
#include "game/core/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "game/core/SaveSystem.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using engine::GraphicsQuality;

class GraphicsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tw_graphics_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, since a stale preference
    // would spoil the first-start test.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveSystem::Open(dir, dir / "prefs.json");
  }
  void TearDown() override {
    SaveSystem::Close();
    fs::remove_all(dir);
  }
  // A renderer that draws (blind: a headless run's).
  engine::Renderer& AddRenderer(bool blind = false) {
    // The service takes ownership of the renderer, so the returned reference is good only while rt
    // lives.
    auto r = std::make_unique<engine::NullRenderer>(engine::RendererSettings{}, blind);
    return rt.AddService<engine::RenderService>(rt, std::move(r)).renderer();
  }
  // Opens the file anew on each call, so it sees what was really written; "(none)" tells a missing
  // key from a saved value.
  std::string Saved() const { return engine::Prefs(dir / "prefs.json").GetString(GraphicsSettings::kPrefKey, "(none)"); }

  fs::path dir;
  engine::Runtime rt;
};

TEST_F(GraphicsSettingsTest, FirstStartPicksFromTheRendererAndRemembersIt) {
  engine::Renderer& r = AddRenderer();
  GraphicsSettings::Start(std::nullopt);
  // The null renderer is no software rasteriser.
  EXPECT_EQ(GraphicsSettings::Get(), GraphicsQuality::High);
  EXPECT_EQ(Saved(), "high");
  EXPECT_EQ(r.Settings().msaa_samples, 4);
}

TEST_F(GraphicsSettingsTest, TheSavedChoiceWinsAndTheCommandLineOnlyLastsARun) {
  SaveSystem::Preferences().SetString(GraphicsSettings::kPrefKey, "medium");
  engine::Renderer& r = AddRenderer();
  GraphicsSettings::Start(std::nullopt);
  EXPECT_EQ(GraphicsSettings::Get(), GraphicsQuality::Medium);
  // The override reaches the renderer while the file keeps "medium", so a later start without it
  // would use medium again.
  GraphicsSettings::Start(GraphicsQuality::Low);
  EXPECT_EQ(GraphicsSettings::Get(), GraphicsQuality::Low);
  EXPECT_EQ(r.Settings().msaa_samples, 0);
  EXPECT_EQ(Saved(), "medium");
}

TEST_F(GraphicsSettingsTest, SetAppliesAtOnceAndSaves) {
  engine::Renderer& r = AddRenderer();
  GraphicsSettings::Start(std::nullopt);
  GraphicsSettings::Set(GraphicsQuality::Low);
  EXPECT_EQ(r.Settings().msaa_samples, 0);
  EXPECT_GT(r.Settings().draw_distance, 0.0f);
  EXPECT_EQ(Saved(), "low");
  // Going back up checks that the draw distance returns to 0 instead of keeping the value low gave
  // it.
  GraphicsSettings::Set(GraphicsQuality::High);
  EXPECT_EQ(r.Settings().draw_distance, 0.0f);
  EXPECT_EQ(Saved(), "high");
}

TEST_F(GraphicsSettingsTest, AnUnknownSavedValueIsChosenAgain) {
  SaveSystem::Preferences().SetString(GraphicsSettings::kPrefKey, "ultra");
  AddRenderer();
  GraphicsSettings::Start(std::nullopt);
  // The unreadable name is also overwritten in the file, just as on a first start.
  EXPECT_EQ(Saved(), "high");
}

TEST_F(GraphicsSettingsTest, AHeadlessRunLeavesThePreferencesAlone) {
  AddRenderer(/*blind=*/true);
  GraphicsSettings::Start(std::nullopt);
  // The key must be absent altogether: a pick made without drawing would otherwise count as the
  // saved choice at the next normal start.
  EXPECT_EQ(Saved(), "(none)");
}

}  // namespace
}  // namespace tw
