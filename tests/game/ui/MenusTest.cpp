// The menus of the touch layout over a player, with saves in a fresh folder: the pause button
// and resume, saving and loading back from the list of saves, a new game, the sound toggle,
// the gamepad driving the pause menu, back to the farm with an advert, the game-over panel and
// the reading panels.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "ItemPanelWorld.h"
#include "engine/platform/FileLock.h"
#include "game/ads/ads.h"
#include "engine/ui/UIText.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"
#include "game/core/TheGame.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/TheUI.h"
#include "tests/game/ads/FakeAdverts.h"
#include "BuildPaths.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Saves go through the real SaveSystem into a folder that belongs to one test alone, so files left
// by one test cannot show up in the list of saves of another.
struct MenusTest : test::ItemPanelWorld {
  MenusTest() {
    static int counter = 0;
    // The process id keeps test processes running at the same time apart, and the counter
    // separates the tests within one process: process 4711 uses tw_menus_4711_0, then
    // tw_menus_4711_1.
    dir = fs::temp_directory_path() / ("tw_menus_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from an aborted run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveSystem::Open(dir, dir / "prefs.json");
  }
  ~MenusTest() override {
    // The order matters: the data goes first, then the save system closes, and only then is its
    // folder deleted.
    PlayerData::Unload();
    SaveSystem::Close();
    fs::remove_all(dir);
  }

  // The game object is created before Start. The file name can be set only afterwards, because it
  // is written into the player data, which must exist by then. It decides that the tests save and
  // load under "farm".
  void StartGame() {
    {
      engine::Runtime::CreationBatch batch(rt);
      game = &rt.CreateObject("Game").AddComponent<TheGame>();
    }
    Start();
    PlayerData::Get()->filename = "farm";
  }
  // Looked up again on every call, so no test holds on to a panel across a load.
  PausePanel& Pause() const { return *PausePanel::Get(); }
  LoadPanel& Saves() const { return *Pause().load_panel; }
  // Presses on one frame and releases on the next, so that the interface sees both. The click goes
  // through the pointer at the centre of the object and not to the object directly, so whatever
  // covers it takes the click.
  void ClickAt(const engine::Object& o) {
    input.MovePointer(o.GetComponent<engine::UIRect>()->GetScreenRect().Center());
    input.SetMouseButton(0, true);
    Frames(1);
    input.SetMouseButton(0, false);
    Frames(1);
  }
  void ClickButton(const engine::Ref<MenuButton>& b) { ClickAt(b->object()); }
  // Returns a reference, so tests can read and set the gold with it. It is resolved anew each time
  // because loading replaces the player data.
  int& Gold() const { return PlayerData::Get()->GetPlayerCharacter(0)->gold; }

  fs::path dir;
  TheGame* game = nullptr;
};

TEST_F(MenusTest, ThePauseButtonOpensTheMenuAndResumeClosesIt) {
  StartGame();
  EXPECT_FALSE(Pause().IsVisible());
  ClickAt(*canvas->FindInChildren("PauseButton"));
  EXPECT_TRUE(game->IsPausedByPlayer());
  EXPECT_TRUE(Pause().IsVisible());
  // The panel counts as visible from the start of its fade, but as fully visible only once the
  // fade is over.
  Seconds(0.3f);
  EXPECT_TRUE(Pause().IsFullyVisible());
  EXPECT_TRUE(TheUI::Get()->IsFullPanelOpened()) << "the player stands still behind it";

  ClickButton(Pause().resume_btn);
  // The pause ends with the click, while the panel itself still needs its fade before its object
  // is switched off.
  EXPECT_FALSE(game->IsPaused());
  Seconds(0.3f);
  EXPECT_FALSE(Pause().IsVisible());
  EXPECT_FALSE(Pause().object().IsActiveSelf()) << "faded out";
}

TEST_F(MenusTest, SaveThenLoadFromTheListBringsTheSaveBack) {
  StartGame();
  Gold() = 77;
  game->Pause();
  Frames(2);
  ClickButton(Pause().save_btn);
  EXPECT_EQ(Pause().status_text->text, PausePanel::kSaved);
  EXPECT_TRUE(SaveSystem::DoesFileExist("farm"));

  Gold() = 5;
  // "barn" is written after "farm" and comes before it in the alphabet, so "farm" at the top of
  // the list follows from neither newest-first nor alphabetical order.
  PlayerData other("barn");
  SaveSystem::SaveFile("barn", other);
  ClickButton(Pause().load_btn);
  ASSERT_TRUE(Saves().IsVisible());
  EXPECT_EQ(Saves().saves, (std::vector<std::string>{"farm", "barn"})) << "the last save first";
  // Each entry says when in the game and when in the world its save was made.
  const std::string& row = Saves().slots[0]->GetComponent<MenuButton>()->label->text;
  // With a start position of 0, rfind matches only at the beginning of the text. The minutes are
  // left open, since the game clock has moved on for some frames before the save.
  EXPECT_EQ(row.rfind("farm\nDay 1, 6:", 0), 0u) << row;
  EXPECT_NE(row.find(" \u00b7 20"), std::string::npos) << row;
  EXPECT_FALSE(Saves().slots[2]->object().IsActiveSelf()) << "no third save";

  ClickAt(Saves().slots[0]->object());
  EXPECT_TRUE(BlackPanel::Get()->IsVisible()) << "the fade comes first";
  EXPECT_TRUE(BlackPanel::Get()->canvas_group->blocks_raycasts) << "and takes the clicks";
  // The load waits behind the fade: the gold is still the running game's 5 after the click and
  // becomes the saved 77 only once the fade has run.
  EXPECT_EQ(Gold(), 5);
  Seconds(1.1f);
  ASSERT_NE(PlayerData::Get(), nullptr);
  EXPECT_EQ(PlayerData::Get()->filename, "farm");
  EXPECT_EQ(Gold(), 77) << "the saved farm is back";
}

// Another game is saving the same name right now: the pause menu says the save failed.
TEST_F(MenusTest, ASaveThatDidNotReachTheDiskIsNotReportedSaved) {
  StartGame();
  game->Pause();
  Frames(2);
  // Shortened so that the save gives up on the held lock after 10 milliseconds instead of holding
  // up the test.
  SaveSystem::SetLockWait(std::chrono::milliseconds(10));
  engine::FileLock other_game;
  ASSERT_TRUE(other_game.Acquire(SaveSystem::GetLockPath("farm"), std::chrono::milliseconds(0)));
  ClickButton(Pause().save_btn);
  EXPECT_EQ(Pause().status_text->text, PausePanel::kSaveFailed);
  // The same button works again once the lock is free, so a failed save leaves nothing behind that
  // blocks the next one.
  other_game.Release();
  ClickButton(Pause().save_btn);
  EXPECT_EQ(Pause().status_text->text, PausePanel::kSaved);
}

TEST_F(MenusTest, ASaveLeftOnlyAsItsBackupIsListed) {
  PlayerData old("old");
  ASSERT_TRUE(SaveSystem::SaveFile("old", old));
  // Only the backup file remains, and the list must still name the save "old", without either
  // ending. The list is read without any game or menu running.
  fs::rename(dir / "old.farming", dir / "old.farming.bak");
  EXPECT_EQ(LoadPanel::ListSaves(), std::vector<std::string>{"old"});
}

TEST_F(MenusTest, TheFadeLetsClicksThroughOnceItLifts) {
  StartGame();
  BlackPanel& fade = *BlackPanel::Get();
  fade.ShowText("", true);
  EXPECT_TRUE(fade.IsVisible());
  ClickAt(*canvas->FindInChildren("PauseButton"));
  EXPECT_FALSE(game->IsPaused()) << "black takes the click";
  // Hide only starts the fade, and no time passes before the next click beyond the click's own
  // frames. The clicks must therefore get through from the moment of Hide and not from the end of
  // the fade.
  fade.Hide();
  ClickAt(*canvas->FindInChildren("PauseButton"));
  EXPECT_TRUE(game->IsPausedByPlayer()) << "the lifting fade lets it through";
}

TEST_F(MenusTest, TheListOfSavesSaysWhenThereIsNoneAndGoesBack) {
  StartGame();
  game->Pause();
  Frames(2);
  ClickButton(Pause().load_btn);
  // StartGame names the save file but writes nothing, so the new folder is still empty.
  EXPECT_TRUE(Saves().saves.empty());
  EXPECT_EQ(Saves().empty_text->text, LoadPanel::kNoSaves);
  ClickButton(Saves().back_btn);
  EXPECT_FALSE(Saves().IsVisible());
  EXPECT_TRUE(Pause().IsVisible());
}

TEST_F(MenusTest, NewGameStartsAFreshFarmUnderTheSameName) {
  StartGame();
  game->Save();
  // Gold and day are moved away from their starting values, so day 1 and no gold afterwards show
  // that the data was replaced while the file name was kept.
  Gold() = 300;
  PlayerData::Get()->day = 9;
  game->Pause();
  Frames(2);
  ClickButton(Pause().new_btn);
  Seconds(1.1f);
  EXPECT_EQ(PlayerData::Get()->filename, "farm");
  EXPECT_EQ(PlayerData::Get()->day, 1);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(MenusTest, TheSoundToggleFlipsTheMasterVolume) {
  StartGame();
  game->Pause();
  Frames(2);
  struct Case {
    float before, after;
    const char* label;
  };
  // The toggle goes to full or to silent and does not return to an earlier volume. A volume of
  // 0.05 already counts as off, so it goes up to 1.0, while 0.5 counts as on and drops to 0.
  for (const Case c : {Case{0.05f, 1.0f, "Sound on"}, Case{0.5f, 0.0f, "Sound off"}, Case{1.0f, 0.0f, "Sound off"}}) {
    SCOPED_TRACE(c.before);
    PlayerData::Get()->master_volume = c.before;
    ClickButton(Pause().sound_btn);
    EXPECT_EQ(PlayerData::Get()->master_volume, c.after);
    EXPECT_EQ(Pause().sound_btn->label->text, c.label);
    EXPECT_EQ(Pause().speaker_btn->sprite.ptr, (c.after > 0.1f ? Pause().speaker_on : Pause().speaker_off).ptr);
  }
}

TEST_F(MenusTest, AGamepadWalksThePauseMenu) {
  StartGame();
  PlayerControls& pad = rt.CreateObject("Pad").AddComponent<PlayerControls>();
  // The navigator reacts only in gamepad mode, so this is switched on before the first key.
  pad.gamepad_controls = true;
  Frames(1);
  Tap(engine::KeyCode::Escape);
  Frames(1);
  ASSERT_TRUE(Pause().focused) << "the menu takes the cursor";
  EXPECT_EQ(Pause().GetSelectSlot(), Pause().resume_btn.Get());
  EXPECT_TRUE(Pause().resume_btn->arrow->object().IsActiveSelf()) << "the highlight shows where";
  Tap(engine::KeyCode::DownArrow);
  EXPECT_EQ(Pause().GetSelectSlot(), Pause().save_btn.Get());
  Tap(engine::KeyCode::Return);
  EXPECT_EQ(Pause().status_text->text, PausePanel::kSaved);

  Tap(engine::KeyCode::DownArrow);
  Tap(engine::KeyCode::Return);
  ASSERT_TRUE(Saves().focused) << "the list of saves keeps the cursor";
  // The pause menu is still open behind the list, and these extra frames show that it does not
  // take the cursor back.
  Frames(3);
  EXPECT_TRUE(Saves().focused);
  EXPECT_EQ(Saves().GetSelectSlot(), Saves().slots[0].Get());
  Tap(engine::KeyCode::Backspace);
  EXPECT_FALSE(Saves().IsVisible()) << "cancel goes back";
  EXPECT_TRUE(Pause().focused);
}

// Away from the farm the pause menu offers the way back: the advert button's component shows an
// interstitial advert when the service has one ready and loads the farm at once (an advert not
// ready is only logged: AdsTest).
TEST_F(MenusTest, BackToTheFarmShowsAnAdvertWhenOneIsReadyAndLoadsTheFarm) {
  // Registered before StartGame, so that it is there when the button's component starts and passes
  // on its game id.
  test::FakeAdverts& adverts = rt.AddService<test::FakeAdverts>();
  std::vector<std::string> loads;
  // The loader only records the name and reports success, so no scene content is loaded. That is
  // still enough to make "Farm" the active scene, which the second half of the test relies on.
  rt.SetSceneLoader(
      [&](engine::Runtime&, const std::string& name) {
        loads.push_back(name);
        return true;
      },
      [](const std::string& name) { return name == "Farm"; });
  StartGame();
  ASSERT_NE(rt.ActiveSceneName(), ads::kFarmScene);
  game->Pause();
  Seconds(0.3f);
  ASSERT_TRUE(Pause().farm_btn);
  ASSERT_TRUE(Pause().farm_btn->object().IsActiveSelf()) << "shown away from the farm";
  EXPECT_EQ(adverts.started.back(), "tillwork-farm-menu") << "the button's own game id";
  ASSERT_NE(Pause().farm_btn->GetComponent<ads>(), nullptr);

  adverts.ready = true;
  ClickButton(Pause().farm_btn);
  EXPECT_EQ(adverts.shown, 1);
  ASSERT_EQ(loads, std::vector<std::string>{"Farm"}) << "at once, without waiting for the advert";

  // On the farm there is no way back to it.
  StartGame();
  ASSERT_EQ(rt.ActiveSceneName(), ads::kFarmScene);
  game->Pause();
  Seconds(0.3f);
  EXPECT_FALSE(Pause().farm_btn->object().IsActiveSelf());
}

TEST_F(MenusTest, GameOverOffersTheLastSave) {
  StartGame();
  Gold() = 40;
  game->Save();
  // The running game differs from the saved one, so 40 at the end can only come from the file.
  Gold() = 1;
  TheUI::Get()->ShowGameOver();
  Frames(1);
  GameOverPanel& over = *GameOverPanel::Get();
  EXPECT_TRUE(over.IsVisible());
  EXPECT_TRUE(TheUI::Get()->IsMenuOpened());
  ClickButton(over.load_btn);
  ClickButton(over.load_btn);  // a second click while the fade runs loads nothing more
  Seconds(1.1f);
  EXPECT_EQ(Gold(), 40);
}

TEST_F(MenusTest, ReadPanelsShowATextOrAPictureUntilOK) {
  StartGame();
  ReadPanel& text = *ReadPanel::Get(ReadPanel::kTextPanel);
  text.ShowPanel("Old sign", "Carrots grow best in spring.");
  Frames(1);
  EXPECT_TRUE(ReadPanel::IsAnyVisible());
  EXPECT_TRUE(TheUI::Get()->IsBlockingPanelOpened());
  EXPECT_EQ(text.title->text, "Old sign");
  EXPECT_EQ(text.desc->text, "Carrots grow best in spring.");
  // The text form hides the picture, and the picture form below empties the text, so neither shows
  // what belongs to the other.
  EXPECT_FALSE(text.image->object().IsActiveSelf());
  Seconds(0.3f);
  ClickAt(text.ok_button->object());
  EXPECT_FALSE(text.IsVisible());

  ReadPanel& picture = *ReadPanel::Get(ReadPanel::kImagePanel);
  auto sprite = engine::Texture::Load(fs::path(TW_DATA_DIR) / "media/icons/carrot.png");
  picture.ShowPanel("Map", sprite);
  EXPECT_EQ(picture.desc->text, "");
  EXPECT_TRUE(picture.image->object().IsActiveSelf());
  EXPECT_EQ(picture.image->sprite.ptr, sprite);
  // An id without a panel gives null and does not fall back to one of the existing panels.
  EXPECT_EQ(ReadPanel::Get(5), nullptr);
}

}  // namespace
}  // namespace tw
