/*
 * Checks what the TheData component does when it enters a scene: it publishes the settings, fills
 * the catalogues and creates the global objects the scene lacks. The fixture points the content
 * library at a small data folder, builds one template per global object and puts them in an
 * AssetData. A test may then change those assets or the scene, and adds the loader last, since its
 * work is done by the time AddLoader returns.
 */
#include <gtest/gtest.h>

#include "engine/assets/Field.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/TheData.h"
#include "BuildPaths.h"

namespace tw {
namespace {

// Stand-ins for the interface root, the audio manager and the action selector, which the loader
// knows only by their registered names.
class FakeUI : public engine::Component {};
class FakeAudio : public engine::Component {};
class FakeSelector : public engine::Component {};
// Initialising this constant registers the fakes before the tests run. Nothing reads it, hence the
// attribute. The chain stops at the first registration that returns false.
[[maybe_unused]] const bool kRegistered = engine::RegisterComponent<FakeUI>("TheUI", 0) &&
                                          engine::RegisterComponent<FakeAudio>("TheAudio", 0) &&
                                          engine::RegisterComponent<FakeSelector>("ActionSelector", 0);

class TheDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentLibrary::SetDataDir(std::string(TW_FIXTURES_DIR) + "/content_small");
    templates = &rt.AddService<engine::TemplateLibrary>(std::string(TW_FIXTURES_DIR) + "/content_small/templates");
    ContentLibrary::Attach(*templates);
    assets.ui_canvas_mobile = Template("Globals/UI", "TheUI");
    assets.audio_manager = Template("Globals/Audio", "TheAudio");
    assets.action_selector = Template("Globals/Selector", "ActionSelector");
  }
  // The data folder is a setting shared by the whole process, so later tests would read the
  // fixture's content without this.
  void TearDown() override { ContentLibrary::SetDataDir(TW_DATA_DIR); }

  engine::TemplateRef Template(const std::string& name, const std::string& component) {
    // The returned reference keeps a pointer to this template, so it must stay valid while further
    // ones are added.
    const auto& t = templates->Add(name, {{"components", {{{"component", component}}}}});
    return {name, &t};
  }

  TheData& AddLoader(const AssetData* with_assets) {
    engine::Runtime::CreationBatch batch(rt);
    auto& loader = rt.CreateObject("Data").AddComponent<TheData>();
    // AddComponent returns before the loader has its assets and data, so both are set while the
    // batch is still open.
    loader.assets = with_assets;
    loader.data = &game;
    return loader;
  }

  template <class T>
  size_t Count() {
    return rt.scene().FindAll<T>(true).size();
  }

  engine::Runtime rt;
  engine::TemplateLibrary* templates = nullptr;
  AssetData assets;
  GameData game;
};

TEST_F(TheDataTest, PublishesSettingsAndFillsTheCatalogues) {
  TheData& loader = AddLoader(&assets);
  EXPECT_EQ(TheData::Get(), &loader);
  EXPECT_EQ(GameData::Get(), &game);
  EXPECT_EQ(AssetData::Get(), &assets);
  EXPECT_NE(ItemData::Get("plank"), nullptr);
  // Three items and one each of construction, plant and character.
  EXPECT_EQ(CraftData::GetAll().size(), 6u);
}

TEST_F(TheDataTest, CreatesTheGlobalObjectsTheSceneLacks) {
  AddLoader(&assets);
  EXPECT_EQ(Count<FakeUI>(), 1u);
  EXPECT_EQ(Count<FakeAudio>(), 1u);
  EXPECT_EQ(Count<FakeSelector>(), 1u);
}

TEST_F(TheDataTest, NoSecondCopyOfWhatTheSceneHas) {
  {
    // The batch ends with this block, before the loader is added. The components sit on one plain
    // object, not made from the templates, so they must be recognised by component.
    engine::Runtime::CreationBatch batch(rt);
    auto& globals = rt.CreateObject("Globals");
    globals.AddComponent<FakeUI>();
    globals.AddComponent<FakeAudio>();
    globals.AddComponent<FakeSelector>();
  }
  AddLoader(&assets);
  EXPECT_EQ(Count<FakeUI>(), 1u);
  EXPECT_EQ(Count<FakeAudio>(), 1u);
  EXPECT_EQ(Count<FakeSelector>(), 1u);
}

TEST_F(TheDataTest, MissingTemplateIsLoggedAndTheRestGoesOn) {
  // An empty reference must cost only the audio object: the interface is still created, and the
  // log names the field.
  assets.audio_manager = {};
  engine::LogCapture log;
  AddLoader(&assets);
  EXPECT_EQ(Count<FakeAudio>(), 0u);
  EXPECT_EQ(Count<FakeUI>(), 1u);
  EXPECT_TRUE(log.Contains("audio_manager"));
}

TEST_F(TheDataTest, WithoutAssetDataTheDefaultFoldersLoad) {
  engine::LogCapture log;
  AddLoader(nullptr);
  EXPECT_TRUE(log.Contains("no AssetData"));
  EXPECT_NE(ItemData::Get("plank"), nullptr);
  // The templates are named by the AssetData, so without one there is no audio object to create.
  EXPECT_EQ(Count<FakeAudio>(), 0u);
}

TEST_F(TheDataTest, GetFindsTheSceneLoaderAfterAReset) {
  TheData& loader = AddLoader(&assets);
  // Drops the remembered loader while its object is still in the scene, so Get has to search for
  // it.
  TheData::_instance = nullptr;
  EXPECT_EQ(TheData::Get(), &loader);
  rt.Destroy(loader.object());
  rt.Frame(0.02f);
  EXPECT_EQ(TheData::_instance, nullptr);
  // The game settings still exist in the fixture; they are out of reach because the loader that
  // led to them is gone.
  EXPECT_EQ(GameData::Get(), nullptr);
}

}  // namespace
}  // namespace tw
