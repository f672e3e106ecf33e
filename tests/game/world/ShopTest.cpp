// The market stall of the bundled farm, headless: its shop panel trading one item a press
// against the player's gold, the selection that stays on its cell, the cases that refuse, and
// the console's shop, sell and buy.
#include <gtest/gtest.h>

#include <string>

#include "game/console/Console.h"
#include "game/core/PlayerCharacterData.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/TheUI.h"
#include "game/world/Selectable.h"
#include "game/world/ShopNPC.h"
#include "tests/game/world/StationsFixture.h"

namespace tw {
namespace {

using Kind = ConsoleAnswer::Kind;

// Opens the shop through the console, after which the tests call the panel's handlers directly
// instead of sending input events.
struct Shop : test::StationsFixture {
  ShopNPC& Stall() {
    // EXPECT, because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ShopNPC::GetAll().size(), 1u);
    return *ShopNPC::GetAll().front();
  }
  // Before the stall's counter, in its use range, with the shop open.
  ShopPanel& Open() {
    StandAt(Stall().GetSelectable()->GetPosition() + glm::vec3(-1.6f, 0.0f, 0.0f));
    const ConsoleAnswer answer = Console::Run("shop");
    EXPECT_EQ(answer.kind, Kind::Ok) << answer.text;
    Frames(2);
    return *ShopPanel::Get();
  }
  int& Gold() { return player->Data()->gold; }
  ShopSlot& SellCell(ShopPanel& panel, const char* id) {
    // The second argument picks the side: true for the player's goods to sell, false for the
    // shop's stock.
    ShopSlot* cell = panel.FindSlot(ItemData::Get(id), true);
    EXPECT_NE(cell, nullptr) << id;
    return *cell;
  }
  // False also when the panel has no button.
  static bool Interactable(const ShopPanel& panel) { return panel.button && panel.button->interactable; }
};

TEST_F(Shop, SellingTheLastOfAStackKeepsTheSelectionOnItsCell) {
  ShopPanel& panel = Open();
  EXPECT_TRUE(TheUI::Get()->IsFullPanelOpened()) << "the player's controls are off while it shows";
  ASSERT_TRUE(panel.desc_group);
  EXPECT_FALSE(panel.desc_group->IsActiveSelf()) << "nothing selected yet";

  // `Put` returns the slot, kept to check later that it has been emptied.
  const int carrots = Put("carrot", 2);
  Put("egg", 1);
  // The items arrived after the panel opened, so it is refreshed before their cells are looked up.
  panel.RefreshPanel();
  ShopSlot& cell = SellCell(panel, "carrot");
  panel.OnClickSlot(&cell);
  EXPECT_TRUE(panel.desc_group->IsActiveSelf());
  EXPECT_EQ(panel.button_text->text, "SELL");
  EXPECT_EQ(panel.buy_cost->text, "6");

  const int gold = Gold();
  panel.OnClickBuy();
  panel.OnClickBuy();
  EXPECT_EQ(Gold(), gold + 12) << "one carrot a press, at its sell_cost";
  EXPECT_FALSE(Main().HasItemIn(carrots)) << "the stack is sold out";
  EXPECT_EQ(panel.GetSelected(), &cell) << "the selection follows the cell";
  EXPECT_NE(cell.GetItem(), ItemData::Get("carrot")) << "which now shows the next stack along";

  panel.OnClickSlot(&cell);
  EXPECT_EQ(panel.GetSelected(), nullptr) << "a second click deselects";
}

TEST_F(Shop, BuyingTakesExactGoldAndWhatFindsNoRoomFallsAtTheFeet) {
  ShopPanel& panel = Open();
  const ItemData* seed = ItemData::Get("carrot_seed");
  ShopSlot* cell = panel.FindSlot(seed, false);
  ASSERT_NE(cell, nullptr);
  // Exactly one seed's price, so the purchase must leave 0 and disable the button.
  Gold() = seed->buy_cost;
  panel.OnClickSlot(cell);
  EXPECT_EQ(panel.button_text->text, "BUY");
  EXPECT_TRUE(Interactable(panel));
  const int had = Count("carrot_seed");
  panel.OnClickBuy();
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(Count("carrot_seed"), had + 1);
  EXPECT_FALSE(Interactable(panel)) << "no gold left for another";
  // Calls the handler despite the disabled button, so the trade itself has to check the gold.
  panel.OnClickBuy();
  EXPECT_EQ(Count("carrot_seed"), had + 1) << "an unaffordable press changes nothing";

  // A full inventory (and no bag): a bought hoe lies on the ground at the player's feet.
  while (Main().GetFirstEmptySlot() >= 0 && Main().GetFirstEmptySlot() < Items().inventory_size) Put("stone", 1);
  // 100 - 40 = 60 is the balance the answer must report; a full inventory does not stop the sale.
  Gold() = 100;
  const size_t dropped = PlayerData::Get()->dropped_items.size();
  EXPECT_EQ(Console::Run("buy hoe").text, "bought 1 hoe for 40 gold: 60 gold held, 1 on the ground at the feet, for want of room");
  EXPECT_EQ(PlayerData::Get()->dropped_items.size(), dropped + 1);
}

TEST_F(Shop, AnItemWorthNothingIsListedButCannotBeSold) {
  // The item data is shared, so the price is changed in place and put back at the end; otherwise
  // later tests in this process would see 0. The checks in between are EXPECTs, which do not leave
  // the test early.
  auto& feather = const_cast<ItemData&>(*ItemData::Get("feather"));
  const int price = feather.sell_cost;
  feather.sell_cost = 0;
  ShopPanel& panel = Open();
  Put("feather", 3);
  panel.RefreshPanel();
  panel.OnClickSlot(&SellCell(panel, "feather"));
  EXPECT_FALSE(Interactable(panel));
  const int gold = Gold();
  panel.OnClickBuy();
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(Count("feather"), 3);
  EXPECT_EQ(Console::Run("sell feather").text, "the shop pays nothing for feather");
  feather.sell_cost = price;
}

TEST_F(Shop, TheGamepadCancelFirstDeselectsThenCloses) {
  ShopPanel& panel = Open();
  Put("carrot", 1);
  panel.RefreshPanel();
  ShopSlot& cell = SellCell(panel, "carrot");
  // What accept does depends on the selection: the first press selects the cell, the second sells
  // the one carrot for 6.
  panel.OnAccept(&cell);
  EXPECT_EQ(panel.GetSelected(), &cell) << "accept on another cell selects it";
  const int gold = Gold();
  panel.OnAccept(&cell);
  EXPECT_EQ(Gold(), gold + 6) << "accept on the selected cell trades";
  // The sale left the cell selected, so this cancel has a selection to clear; the next one has
  // none and closes the panel.
  panel.OnCancel(&cell);
  EXPECT_EQ(panel.GetSelected(), nullptr);
  EXPECT_TRUE(panel.IsVisible());
  panel.OnCancel(&cell);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_EQ(panel.GetPlayer(), nullptr);
  // The panel reports itself hidden at once, but the full-panel state is checked only after 30
  // more frames.
  Frames(30);
  EXPECT_FALSE(TheUI::Get()->IsFullPanelOpened());
}

TEST_F(Shop, TheConsoleTradesAsTheButtonDoes) {
  // 8 from the stall is out of reach, against the 1.6 that `Open` uses.
  StandAt(Stall().GetSelectable()->GetPosition() + glm::vec3(-8.0f, 0.0f, 0.0f));
  EXPECT_EQ(Console::Run("shop").text, "there is no shop within reach");
  EXPECT_EQ(Console::Run("sell carrot").text, "no shop is open: `shop` opens the nearest one");
  Open();
  Put("carrot", 3);
  struct Case {
    const char* line;
    Kind kind;
    const char* text;
  };
  // The rows run in order on one purse and build on each other. From 0 gold, two carrots bring 12,
  // two seeds at 5 leave 2, the hoe at 40 is refused, and the last carrot makes 2 + 6 = 8. A trade
  // that stops part way is still Ok with the count it managed, while one that moves nothing is
  // Refused.
  const Case cases[] = {
      {"sell carrot 2", Kind::Ok, "sold 2 carrot for 12 gold: 1 left, 12 gold held"},
      {"buy carrot_seed 3", Kind::Ok, "bought 2 carrot_seed for 10 gold: 2 gold held (stopped after 2 of 3: not enough "
                                      "gold: carrot_seed costs 5, 2 held)"},
      {"buy hoe", Kind::Refused, "not enough gold: hoe costs 40, 2 held"},
      {"buy carrot", Kind::Refused, "the shop does not sell carrot"},
      {"sell wood", Kind::Refused, "the player has no wood to sell"},
      {"sell carrot 5", Kind::Ok, "sold 1 carrot for 6 gold: 0 left, 8 gold held (stopped after 1 of 5: the player has "
                                  "no carrot to sell)"},
      {"sell carrot 0", Kind::Error, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ConsoleAnswer answer = Console::Run(c.line);
    EXPECT_EQ(answer.kind, c.kind) << answer.text;
    // Error rows check the kind alone, not the wording.
    if (c.kind != Kind::Error) EXPECT_EQ(answer.text, c.text);
  }
}

}  // namespace
}  // namespace tw
