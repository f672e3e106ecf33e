// The crafting panels of the bundled touch layout over the farm: the craft key, the HUD's button
// and the gamepad open them; categories are the craftable groups of the station in range (else
// the player's own); a second click closes a category or a recipe; recipes list by their order
// and then their title; the sheet colours each cost line and the craft button by what can be
// paid, and crafts; the mixing pot with the pad alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/GamepadNames.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/CraftData.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControls.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/CategorySlot.h"
#include "game/ui/CraftInfoPanel.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/CraftSubPanel.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/MixingPanel.h"
#include "game/ui/StoragePanel.h"
#include "game/ui/PlayerUI.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/world/Construction.h"
#include "game/world/MixingPot.h"
#include "game/world/Selectable.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

using engine::KeyCode;

// Opens the farm afresh for each test and keeps plain pointers to player 0's craft component and
// three panels. The helpers drive them by key, pad or direct click and read back what the active
// cells show.
struct CraftPanels : test::FarmWalkFixture {
  PlayerCharacterCraft* craft = nullptr;
  CraftPanel* categories = nullptr;
  CraftSubPanel* recipes = nullptr;
  CraftInfoPanel* sheet = nullptr;

  // A failed ASSERT here keeps the test body from running, so the tests use the four pointers
  // without checking them again.
  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
    craft = player->Crafting();
    categories = CraftPanel::Get(0);
    recipes = CraftSubPanel::Get(0);
    sheet = CraftInfoPanel::Get(0);
    ASSERT_TRUE(craft && categories && recipes && sheet);
  }

  // An unknown name gives a failure that shows it and then returns null. EXPECT is used because
  // ASSERT cannot stand in a function that returns a value.
  static const GroupData* Group(const std::string& name) {
    const auto* group = ContentLibrary::Get().Find<GroupData>(name);
    EXPECT_NE(group, nullptr) << name;
    return group;
  }
  void Give(const std::string& id, int n) { player->Inventory()->GainItem(ItemData::Get(id), n); }
  // Holds the key for one frame and leaves it up for another, so that a second Press of the same
  // key counts as a new press. One call costs two frames.
  void Press(KeyCode key) {
    input.PressKey(key);
    Frames(1);
    input.ReleaseKey(key);
    Frames(1);
  }
  void PressPad(engine::PadButton button) {
    input.SetPadButton(0, button, true);
    Frames(1);
    input.SetPadButton(0, button, false);
    Frames(1);
  }
  // Expects the panel to be closed, since the same key closes an open one. The ASSERT leaves only
  // this helper: a test that calls it goes on after a failure.
  void Open() {
    Press(KeyCode::C);
    Frames(6);
    ASSERT_TRUE(categories->IsVisible());
  }
  // The groups of the category cells shown, top to bottom.
  std::vector<const GroupData*> Shown() const {
    std::vector<const GroupData*> out;
    for (const auto& slot : categories->slots)
      if (slot && slot->object().IsActiveSelf()) out.push_back(dynamic_cast<CategorySlot*>(slot.Get())->GetGroup());
    return out;
  }
  // Ids of the recipes in slot order. Inactive cells are skipped, so what is compared is the list
  // the player sees.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const auto& slot : recipes->slots)
      if (slot && slot->object().IsActiveSelf()) out.push_back(dynamic_cast<ItemSlot*>(slot.Get())->GetCraftable()->id);
    return out;
  }
  // Gives null when the recipe has no active cell, so a caller that uses the result directly
  // relies on the recipe being listed.
  ItemSlot* Recipe(const std::string& id) const {
    for (const auto& slot : recipes->slots)
      if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->object().IsActiveSelf() && cell->GetCraftable()->id == id)
        return cell;
    return nullptr;
  }
  // The cost lines of the sheet: (title, quantity, red).
  struct Line {
    // One cost line as the player reads it. red is taken from whether the line's filter object is
    // active, and the defaulted comparison lets a test check the whole sheet in one EXPECT_EQ.
    std::string title;
    int quantity;
    bool red;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (const auto& line : sheet->craft_slots)
      if (line && line->object().IsActiveSelf())
        out.push_back({line->title->text, line->GetQuantity(), line->filter->object().IsActiveSelf()});
    return out;
  }
  bool CraftButtonOn() const { return sheet->craft_btn->interactable; }
  // The offset is added to where the player stands at the call. The bench does not follow, so
  // moving either one later changes whether it is in range.
  Construction* WorkbenchAt(glm::vec3 offset) {
    return Construction::Create(ConstructionData::Get("workbench"), player->GetPosition() + offset);
  }
};

TEST_F(CraftPanels, TheCraftKeyAndTheHudButtonOpenAndCloseThem) {
  EXPECT_FALSE(categories->IsVisible());
  Open();
  EXPECT_EQ(Shown(), (std::vector<const GroupData*>{Group("craft_building"), Group("craft_farming")}))
      << "the player's own groups, away from any station";
  EXPECT_FALSE(recipes->IsVisible()) << "no category is open yet";
  PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_TRUE(hud->craft_button);
  // The panel was opened by the key, so this first click closes it. Key and button thus toggle one
  // state, and the C press at the end closes what the button opened.
  hud->craft_button->Click();
  Frames(1);
  EXPECT_FALSE(categories->IsVisible());
  hud->craft_button->Click();
  Frames(1);
  EXPECT_TRUE(categories->IsVisible());
  Press(KeyCode::C);
  EXPECT_FALSE(categories->IsVisible());
}

TEST_F(CraftPanels, CategoriesAreTheCraftableGroupsAndAStationInRangeBringsItsOwn) {
  // The ores are crafted from nothing: that group gets no cell and the next takes its place.
  craft->craft_groups = {Group("group_ore"), Group("craft_farming"), Group("craft_building")};
  Open();
  EXPECT_EQ(Shown(), (std::vector<const GroupData*>{Group("craft_farming"), Group("craft_building")}));

  // Opens a category first, so that the arrival of the bench has an open recipe list to close.
  categories->OnClick(categories->slots[0].Get());
  ASSERT_TRUE(recipes->IsVisible());
  Construction* bench = WorkbenchAt({2.0f, 0, 0});
  ASSERT_NE(bench, nullptr);
  Frames(6);
  // Building comes before farming here, the reverse of the player's list set above. The cells are
  // therefore the station's own list, not the player's with the tools put in front.
  EXPECT_EQ(Shown(), (std::vector<const GroupData*>{Group("craft_tools"), Group("craft_building"), Group("craft_farming")}))
      << "within a tenth of a second of the station coming in range";
  EXPECT_FALSE(recipes->IsVisible()) << "the categories changed under the open one";
  // Eight units away the bench is out of range, and the player's groups return in the player's
  // order, again without a cell for the ores.
  bench->transform().SetPosition(player->GetPosition() + glm::vec3(8.0f, 0, 0));
  Frames(6);
  EXPECT_EQ(Shown(), (std::vector<const GroupData*>{Group("craft_farming"), Group("craft_building")}));
}

TEST_F(CraftPanels, UsingTheWorkbenchOpensThem) {
  Construction* bench = WorkbenchAt({1.5f, 0, 0});
  ASSERT_NE(bench, nullptr);
  Frames(2);
  bench->GetSelectable()->Use(player, bench->GetPosition());
  Frames(1);
  EXPECT_TRUE(categories->IsVisible());
  // Using the station only opens, unlike the craft key and the HUD button, which toggle. A player
  // who uses the bench twice must not lose the panel.
  bench->GetSelectable()->Use(player, bench->GetPosition());
  Frames(1);
  EXPECT_TRUE(categories->IsVisible()) << "using it again leaves the panel open";
}

TEST_F(CraftPanels, ASecondClickClosesTheOpenCategoryOrTheShownRecipe) {
  Open();
  // Slot 0 is the building group and slot 1 the farming group, the player's own order with no
  // station near.
  UISlot* building = categories->slots[0].Get();
  categories->OnClick(building);
  ASSERT_TRUE(recipes->IsVisible());
  EXPECT_EQ(recipes->GetCurrentCategory(), Group("craft_building"));
  EXPECT_EQ(recipes->title->text, "Building");
  EXPECT_TRUE(building->IsSelected());
  ItemSlot* plank = Recipe("plank");
  ASSERT_NE(plank, nullptr);
  recipes->OnClick(plank);
  ASSERT_TRUE(sheet->IsVisible());
  EXPECT_EQ(sheet->GetData(), CraftData::Get("plank"));
  EXPECT_EQ(sheet->title->text, "Plank");
  EXPECT_EQ(sheet->slot->GetQuantity(), 2) << "one craft makes two";
  EXPECT_TRUE(plank->IsSelected());
  EXPECT_FALSE(building->IsSelected()) << "a recipe click clears the whole selection first";
  // The same cell again: the sheet hides and also forgets its recipe, which the null data below
  // shows.
  recipes->OnClick(plank);
  EXPECT_FALSE(sheet->IsVisible());
  EXPECT_EQ(sheet->GetData(), nullptr);

  // Building is still the open category, so this click switches to farming. Only the next one, on
  // the category now open, closes the recipe list and clears the current category.
  categories->OnClick(categories->slots[1].Get());
  EXPECT_EQ(recipes->GetCurrentCategory(), Group("craft_farming"));
  categories->OnClick(categories->slots[1].Get());
  EXPECT_FALSE(recipes->IsVisible());
  EXPECT_EQ(recipes->GetCurrentCategory(), nullptr);
}

TEST_F(CraftPanels, RecipesListByTheirOrderThenByTitle) {
  // The bench brings the tools group into slot 0. Without it the click below would open building.
  WorkbenchAt({2.0f, 0, 0});
  Open();
  categories->OnClick(categories->slots[0].Get());
  ASSERT_EQ(recipes->GetCurrentCategory(), Group("craft_tools"));
  const std::vector<std::string> tools = Listed();
  // Guards the begin() + 4 below, which would run past the end of a shorter list. Only the first
  // four and the last recipe are fixed, so tools added in between do not break the test.
  ASSERT_GE(tools.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(tools.begin(), tools.begin() + 4),
            (std::vector<std::string>{"hoe", "watering_can", "shovel", "axe"}));
  EXPECT_EQ(std::find(tools.begin(), tools.end(), "sword"), tools.end()) << "not learned";
  EXPECT_EQ(tools.back(), "torch") << "the gear after the tools";

  // With the same order, the title decides: "Axe" < "Hoe" < "Shovel".
  auto* axe = const_cast<CraftData*>(CraftData::Get("axe"));
  auto* shovel = const_cast<CraftData*>(CraftData::Get("shovel"));
  const int axe_order = axe->craft_sort_order, shovel_order = shovel->craft_sort_order;
  // The hoe is expected between the two, so its own order must be 10 as well. Giving the hoe
  // another order in the content would break this part.
  axe->craft_sort_order = shovel->craft_sort_order = 10;
  const std::vector<const CraftData*> sorted = CraftSubPanel::SortedRecipes(player, Group("craft_tools"));
  axe->craft_sort_order = axe_order;
  shovel->craft_sort_order = shovel_order;
  ASSERT_GE(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->id, "axe");
  EXPECT_EQ(sorted[1]->id, "hoe");
  EXPECT_EQ(sorted[2]->id, "shovel");
}

TEST_F(CraftPanels, TheSheetColoursEachCostLineAndTheCraftButtonByWhatCanBePaid) {
  Open();
  // The sheet is shown directly, with no category or recipe clicked, so the lines depend only on
  // the recipe and on what the player has.
  sheet->ShowData(CraftData::Get("furnace"));
  // Eight stones, a coal, a workbench that must stand already, and one nearby.
  EXPECT_EQ(Lines(), (std::vector<Line>{{"Stone", 8, true}, {"Coal", 1, true}, {"Workbench", 1, true}, {"Workbench", 1, true}}));
  EXPECT_FALSE(CraftButtonOn());
  // Exactly the amounts asked for: eight of eight is enough to clear the red. The quantity shown
  // stays the cost and not what is still lacking.
  Give("stone", 8);
  Give("coal", 1);
  Frames(26);
  EXPECT_EQ(Lines(), (std::vector<Line>{{"Stone", 8, false}, {"Coal", 1, false}, {"Workbench", 1, true}, {"Workbench", 1, true}}))
      << "the sheet follows the inventory twice a second";
  WorkbenchAt({2.0f, 0, 0});
  Frames(6);
  EXPECT_FALSE(sheet->IsVisible()) << "a station in range brings its own categories, which close the sheet";
  // The sheet was closed, so it is shown again. One bench now pays both Workbench lines, the one
  // that must stand and the one that must be near, and with no red line left the button comes on.
  sheet->ShowData(CraftData::Get("furnace"));
  EXPECT_EQ(Lines(), (std::vector<Line>{{"Stone", 8, false}, {"Coal", 1, false}, {"Workbench", 1, false}, {"Workbench", 1, false}}));
  EXPECT_TRUE(CraftButtonOn());

  // A filler is a line of its group: the starting water bottle is a drink.
  sheet->ShowData(CraftData::Get("vegetable_soup"));
  const std::vector<Line> soup = Lines();
  // The four indexes read below need this check to be fatal.
  ASSERT_EQ(soup.size(), 4u);
  EXPECT_EQ(soup[0], (Line{"Carrot", 2, true}));
  EXPECT_EQ(soup[1], (Line{"Tomato", 1, true}));
  EXPECT_EQ(soup[2].title, Group("group_drink")->title);
  EXPECT_FALSE(soup[2].red);
  EXPECT_TRUE(soup[3].red) << "no mixing pot near";
}

TEST_F(CraftPanels, TheCraftButtonCraftsAndHidesTheSheet) {
  // One wood pays for one craft of planks, which gives the two counted further down.
  Give("wood", 1);
  Open();
  categories->OnClick(categories->slots[0].Get());
  recipes->OnClick(Recipe("plank"));
  ASSERT_TRUE(CraftButtonOn());
  sheet->craft_btn->Click();
  // Crafting has begun at the click itself, with no frame in between. The planks only arrive when
  // it is done, so the sixty frames must cover the craft's duration.
  EXPECT_TRUE(craft->IsCrafting());
  EXPECT_FALSE(sheet->IsVisible());
  EXPECT_FALSE(CraftButtonOn());
  Frames(60);
  EXPECT_EQ(player->Inventory()->CountItem(ItemData::Get("plank")), 2);

  recipes->OnClick(Recipe("fence_post"));
  sheet->craft_btn->Click();
  EXPECT_TRUE(craft->IsBuildMode()) << "a construction is placed first";
  EXPECT_TRUE(categories->IsVisible()) << "the categories stay for the next craft";
}

TEST_F(CraftPanels, AGamepadBrowsesCategoriesAndRecipesAndCraftsWithSelect) {
  Give("wood", 1);
  PressPad(engine::PadButton::Back);  // the craft button of the pad
  Frames(8);
  ASSERT_TRUE(categories->IsVisible());
  ASSERT_TRUE(player->GetComponent<PlayerControls>()->IsGamePad());
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), categories) << "the panel takes the cursor";
  EXPECT_EQ(recipes->GetCurrentCategory(), Group("craft_building")) << "the category under the cursor opens";
  PressPad(engine::PadButton::DpadDown);
  Frames(6);
  EXPECT_EQ(recipes->GetCurrentCategory(), Group("craft_farming"));
  // Goes back to building before A is pressed, so that the first recipe under the cursor is the
  // plank the one wood can pay for.
  PressPad(engine::PadButton::DpadUp);
  Frames(6);
  PressPad(engine::PadButton::A);
  Frames(6);
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), recipes);
  EXPECT_EQ(sheet->GetData(), CraftData::Get("plank")) << "the recipe under the cursor shows";
  // A on a recipe crafts it at once, so the pad never has to reach the button on the sheet.
  PressPad(engine::PadButton::A);
  EXPECT_TRUE(craft->IsCrafting());
  // Lets the plank craft finish before the cursor moves on to the fence post beside it.
  Frames(60);
  PressPad(engine::PadButton::DpadRight);
  Frames(6);
  EXPECT_EQ(sheet->GetData(), CraftData::Get("fence_post"));
  PressPad(engine::PadButton::A);
  EXPECT_TRUE(craft->IsBuildMode());
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr) << "the pad places the preview now";
}

// The mixing pot with the pad alone: opened, it takes the cursor; down from its cells is the bar,
// and up from the bar back into the pot; right from the cells is Mix and the result above it.
TEST_F(CraftPanels, AGamepadLaysInMixesAndTakesTheResultInTheMixingPot) {
  Give("berries", 3);
  MixingPot* pot = Construction::Create(ConstructionData::Get("mixing_pot"), player->GetPosition() + glm::vec3(1.5f, 0.0f, 0.0f))
                       ->GetComponent<MixingPot>();
  ASSERT_NE(pot, nullptr);
  // Any button would do that has no part in the steps below: the mode must be the pad's before the
  // pot opens, so that the pot takes the cursor.
  PressPad(engine::PadButton::LeftShoulder);  // gamepad mode
  ASSERT_TRUE(player->GetComponent<PlayerControls>()->IsGamePad());
  pot->OpenMixing(player);
  Frames(8);
  MixingPanel& mixing = *MixingPanel::Get();
  ASSERT_TRUE(mixing.IsVisible());
  InventoryData& in = *InventoryData::Get(InventoryType::Storage, pot->GetUID());
  // The bottle goes straight into the pot's storage, so the pad has only the berries to lay in
  // before mixing.
  in.AddItemAt("empty_bottle", 4, 1, 0.0f, UniqueID::GenerateUniqueID());
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &mixing) << "the pot takes the cursor";
  EXPECT_EQ(mixing.selection_index, 0);

  InventoryPanel& bar = *InventoryPanel::Get(0);
  const int berries = player->GetInventoryData()->GetFirstItemSlot("berries", 99);
  ASSERT_GE(berries, 0);
  // The cells are in rows of three, 0 to 2 above 3 to 5. The first press goes from cell 0 to cell
  // 3 and the second leaves the pot for the bar.
  PressPad(engine::PadButton::DpadDown);
  PressPad(engine::PadButton::DpadDown);
  ASSERT_EQ(UISlotPanel::GetFocusedPanel(), &bar) << "down from the pot's lower cells";
  EXPECT_EQ(bar.selection_index, 0);
  // Walks to the slot with the berries, picks it with A and walks back by as many steps, so that
  // the press up leaves from slot 0 and lands on cell 3, right above it.
  for (int i = 0; i < berries; ++i) PressPad(engine::PadButton::DpadRight);
  PressPad(engine::PadButton::A);
  for (int i = 0; i < berries; ++i) PressPad(engine::PadButton::DpadLeft);
  PressPad(engine::PadButton::DpadUp);
  ASSERT_EQ(UISlotPanel::GetFocusedPanel(), &mixing) << "and up again, although the chest's cells stand there";
  EXPECT_EQ(mixing.selection_index, 3);
  PressPad(engine::PadButton::A);
  Frames(6);
  EXPECT_EQ(in.CountItem("berries"), 3) << "the berries were laid in";

  // From cell 3 the presses pass cells 4 and 5, and the third one leaves the pot's cells for Mix.
  PressPad(engine::PadButton::DpadRight);
  PressPad(engine::PadButton::DpadRight);
  PressPad(engine::PadButton::DpadRight);
  ASSERT_EQ(UISlotPanel::GetFocusedPanel(), mixing.output.Get());
  EXPECT_EQ(mixing.output->GetSelectSlot(), mixing.GetMixSlot());
  EXPECT_TRUE(mixing.mix_cursor->IsActiveSelf()) << "Mix shows the cursor";
  PressPad(engine::PadButton::A);
  EXPECT_EQ(mixing.crafed_item, ItemData::Get("berry_juice"));
  PressPad(engine::PadButton::DpadUp);
  EXPECT_EQ(mixing.output->GetSelectSlot(), mixing.result_slot.Get());
  EXPECT_FALSE(mixing.mix_cursor->IsActiveSelf());
  // The count before is kept because the test asks for one bottle more, whatever the player
  // already carried.
  const int juice = player->GetInventoryData()->CountItem("berry_juice");
  PressPad(engine::PadButton::A);
  EXPECT_EQ(player->GetInventoryData()->CountItem("berry_juice"), juice + 1) << "the result is taken";
  // Left from the result lands on cell 2, the end of the upper row, as the result stands level
  // with that row.
  PressPad(engine::PadButton::DpadLeft);
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &mixing);
  EXPECT_EQ(mixing.selection_index, 2);

  // Closed, the bar leads up into the chest's cells again.
  UISlot* first = bar.slots[0].Get();
  ASSERT_TRUE(first->top);
  EXPECT_EQ(first->top->GetParent(), &mixing);
  mixing.Hide(true);
  ASSERT_TRUE(first->top);
  EXPECT_EQ(first->top->object().GetComponentInParent<StoragePanel>(), StoragePanel::Get(0));
}

}  // namespace
}  // namespace tw
