// The two bundled canvases: they build without a problem, wire the UI root, the navigator and
// every slot panel (the crafting panels too), fit the screen at 1280x720 and 1920x1080 without
// panels covering each other, and the loader creates the touch layout in a scene that has no
// interface.
#include <gtest/gtest.h>

#include <map>

#include "UILayouts.h"
#include "UIWorld.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/ads/ads.h"
#include "game/content/AssetData.h"
#include "game/content/TheData.h"
#include "game/ui/AttributeBar.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/MenuButton.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/TimeClockUI.h"
#include "game/ui/BagPanel.h"
#include "game/ui/CategorySlot.h"
#include "game/ui/CraftInfoPanel.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/CraftSubPanel.h"
#include "game/ui/EquipPanel.h"
#include "game/ui/EquipSlotUI.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/StoragePanel.h"
#include "game/ui/TheUI.h"

namespace tw {
namespace {

// The two names are both the keys under which the library finds the templates and the values of
// the test parameter. The tests tell the layouts apart by wrapping GetParam() in a std::string
// first, because comparing two const char* would compare addresses and not text.
constexpr const char* kMobile = "ui/ui_canvas_mobile";
constexpr const char* kDesktop = "ui/ui_canvas";

// Googletest builds a new fixture for each test and each of the two parameters, so every run
// starts with its own runtime, input and template library. What outlives a fixture is static: the
// player data and the interface scale, which the constructor and destructor reset.
class Layouts : public ::testing::TestWithParam<const char*> {
 protected:
  // The two references bind to services created in rt, which works only because rt is declared
  // above them and is therefore constructed first. The templates are registered here so that Build
  // finds them under the parameter's name.
  Layouts() : input(rt.AddService<engine::Input>()), templates(rt.AddService<engine::TemplateLibrary>()) {
    PlayerData::Unload();
    test::AddUILayouts(templates);
  }
  // The interface scale is static and would carry over into the next test if a run stopped partway
  // through its list of scales. This body runs before the members are destroyed, so the player
  // data goes while rt and saves still exist.
  ~Layouts() override {
    engine::UICanvas::SetInterfaceScale(1.0f);
    PlayerData::Unload();
  }

  // Creates the canvas named by the test parameter. A missing template is recorded as a failure
  // and gives null, so callers follow up with ASSERT_NE. The checks here are not ASSERT macros,
  // since those can only be used in functions that return void. Problems found in a template are
  // each reported, but the canvas is still created, so the later checks run too.
  engine::Object* Build() {
    const engine::ObjectTemplate* tmpl = templates.Find(GetParam());
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    std::vector<engine::DataError> problems = engine::CheckTemplate(*tmpl);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    return engine::Instantiate(*tmpl);
  }
  // Searches by the last part of the path only. Without a slash rfind gives npos, and npos + 1
  // wraps to 0, so "BagPanel" is used whole, while "Gameplay/BagPanel" would also search for
  // "BagPanel". The result is null both when no such object exists and when it carries no slot
  // panel.
  static UISlotPanel* PanelAt(engine::Object& root, const std::string& path) {
    engine::Object* o = root.FindInChildren(path.substr(path.rfind('/') + 1));
    return o ? o->GetComponent<UISlotPanel>() : nullptr;
  }

  // Declared above rt so that it is destroyed after it, since members go in reverse order.
  test::MemorySaveFiles saves;
  engine::Runtime rt;
  engine::Input& input;
  engine::TemplateLibrary& templates;
};

// No frame runs in this test, so everything it reads is the state the canvas has straight after it
// was created.
TEST_P(Layouts, BuildAndWireTheRootThePanelsAndTheNavigator) {
  // The capture has to exist before Build, or messages logged while the canvas is being created
  // would be missed.
  engine::LogCapture log;
  engine::Object* root = Build();
  ASSERT_NE(root, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  TheUI* ui = root->GetComponent<TheUI>();
  ASSERT_NE(ui, nullptr);
  // The static lookup must lead to the component on this very root, since other code reaches the
  // interface through TheUI::Get().
  EXPECT_EQ(TheUI::Get(), ui);
  ASSERT_TRUE(ui->pause_panel);
  ASSERT_TRUE(ui->game_over_panel);
  EXPECT_EQ(ui->pause_panel->object().name, "PausePanel");
  EXPECT_EQ(ui->pause_panel->slots.size(), 8u) << "resume, save, load, new game, sound, options, back to the farm, quit";
  // The cast gives access to the menu's named buttons, and is null if a panel of another kind was
  // wired in its place.
  const auto* pause = dynamic_cast<const PausePanel*>(ui->pause_panel.Get());
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->farm_btn);
  EXPECT_NE(pause->farm_btn->GetComponent<ads>(), nullptr) << "the advert button";
  ASSERT_TRUE(pause->options_panel) << "both layouts open the options from the pause menu";
  ASSERT_TRUE(pause->options_panel->controls_panel);
  EXPECT_EQ(pause->options_panel->slots.size(), 7u) << "three volumes, graphics, interface, controls, back";
  EXPECT_EQ(pause->options_panel->controls_panel->slots.size(), 13u) << "ten entries, next page, reset, back";
  EXPECT_EQ(ui->game_over_panel->slots.size(), 2u);
  EXPECT_TRUE(ui->ui_sound) << "the pause button's click";
  // Comparing two booleans checks both directions: the button must be wired on the touch layout
  // and must be absent on the desktop one.
  EXPECT_EQ(static_cast<bool>(ui->pause_button), std::string(GetParam()) == kMobile) << "touch builds have an on-screen pause";

  KeyControlsUI* nav = root->GetComponent<KeyControlsUI>();
  ASSERT_NE(nav, nullptr);
  // With nothing focused, a push enters the default panel of its direction, so these four names
  // decide where the first push of each arrow lands.
  EXPECT_EQ(nav->default_down->object().name, "InventoryBar");
  EXPECT_EQ(nav->default_right->object().name, "EquipPanel");
  EXPECT_EQ(nav->default_top->object().name, "BagPanel");
  EXPECT_EQ(nav->default_left->object().name, "StoragePanel");

  const std::map<std::string, size_t> slot_counts{
      {"InventoryBar", 15}, {"EquipPanel", 7}, {"BagPanel", 10}, {"StoragePanel", 20}};
  for (const auto& [name, count] : slot_counts) {
    SCOPED_TRACE(name);
    UISlotPanel* panel = PanelAt(*root, name);
    ASSERT_NE(panel, nullptr);
    // The count is asserted and not just expected, because the loop below indexes the slots up to
    // it.
    ASSERT_EQ(panel->slots.size(), count);
    // With this flag a push past the edge lets go of the cursor, so the next push can enter
    // another default panel. Without it the cursor would stay on the last slot.
    EXPECT_TRUE(panel->unfocus_when_out);
    EXPECT_NE(dynamic_cast<ItemSlotPanel*>(panel), nullptr) << "an item panel";
    for (size_t i = 0; i < count; ++i) {
      ASSERT_TRUE(panel->slots[i]);
      engine::Object& cell = panel->slots[i]->object();
      // A slot's stored index must match its place in the list, so that the number a slot carries
      // and the number a panel selects by mean the same cell.
      EXPECT_EQ(panel->slots[i]->index, static_cast<int>(i));
      // Item panels hide their cells at creation, so the cells make themselves ready when first shown.
      EXPECT_EQ(cell.parent()->GetComponentInParent<UISlotPanel>(), panel);
      EXPECT_TRUE(cell.GetComponent<engine::UIPointerRelay>()) << "slots take the pointer";
      auto* item_slot = dynamic_cast<ItemSlot*>(panel->slots[i].Get());
      ASSERT_NE(item_slot, nullptr);
      EXPECT_TRUE(item_slot->icon && item_slot->value && item_slot->title && item_slot->dura && item_slot->default_icon &&
                  item_slot->highlight && item_slot->filter)
          << "every widget of the cell is wired";
      // The cast must succeed in the equipment panel and fail in the other three, so an equipment
      // cell in the bag is caught just as a plain cell in the equipment panel is.
      EXPECT_EQ(dynamic_cast<EquipSlotUI*>(item_slot) != nullptr, name == "EquipPanel");
    }
  }
  EXPECT_NE(dynamic_cast<InventoryPanel*>(PanelAt(*root, "InventoryBar")), nullptr);
  EXPECT_NE(dynamic_cast<EquipPanel*>(PanelAt(*root, "EquipPanel")), nullptr);
  EXPECT_NE(dynamic_cast<BagPanel*>(PanelAt(*root, "BagPanel")), nullptr);
  EXPECT_NE(dynamic_cast<StoragePanel*>(PanelAt(*root, "StoragePanel")), nullptr);
  const PlayerUI* hud = root->FindInChildren("Gameplay")->GetComponent<PlayerUI>();
  ASSERT_NE(hud, nullptr) << "the HUD";
  EXPECT_TRUE(hud->gold_value && hud->damage_fx && hud->build_mode_text);
  // The reverse of the pause button above: present on the desktop layout, absent on the touch one.
  EXPECT_EQ(static_cast<bool>(hud->tps_cursor), std::string(GetParam()) == kDesktop) << "an aiming cross with a mouse";
  // Collected in the order the search returns the bars and compared as a whole list, so a missing
  // bar, a doubled one or a changed order fails.
  std::vector<AttributeType> shown;
  for (const AttributeBar* bar : root->GetComponentsInChildren<AttributeBar>()) {
    EXPECT_EQ(bar->parent_ui.Get(), hud);
    EXPECT_TRUE(bar->bar && bar->bar->bar_fill && bar->bar->bar_text);
    shown.push_back(bar->attribute);
  }
  EXPECT_EQ(shown, (std::vector<AttributeType>{AttributeType::Health, AttributeType::Hunger, AttributeType::Thirst,
                                               AttributeType::Energy, AttributeType::Happiness}));
  const TimeClockUI* clock = root->GetComponentInChildren<TimeClockUI>(true);
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->day_txt && clock->time_txt && clock->clock_fill);

  // The menus: every entry wired, the load entry to the list of saves.
  EXPECT_TRUE(pause->resume_btn && pause->save_btn && pause->load_btn && pause->new_btn && pause->sound_btn &&
              pause->options_btn && pause->quit_btn && pause->speaker_btn && pause->speaker_on && pause->speaker_off && pause->status_text);
  ASSERT_TRUE(pause->load_panel);
  EXPECT_EQ(pause->load_panel->slots.size(), 6u);
  EXPECT_TRUE(pause->load_panel->back_btn);
  const auto* over = dynamic_cast<const GameOverPanel*>(ui->game_over_panel.Get());
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->load_btn && over->new_btn);
  // Both pointers are cast to the common base because a braced list in a range for needs a single
  // element type.
  for (const UISlotPanel* menu : {static_cast<const UISlotPanel*>(pause), static_cast<const UISlotPanel*>(over)})
    for (const auto& slot : menu->slots) EXPECT_NE(dynamic_cast<const MenuButton*>(slot.Get()), nullptr);
  EXPECT_NE(ReadPanel::Get(ReadPanel::kTextPanel), nullptr);
  ASSERT_NE(ReadPanel::Get(ReadPanel::kImagePanel), nullptr);
  // The two ids must lead to two different panels, or showing a picture would overwrite the text
  // panel.
  EXPECT_NE(ReadPanel::Get(ReadPanel::kImagePanel), ReadPanel::Get(ReadPanel::kTextPanel));
  EXPECT_NE(BlackPanel::Get(), nullptr);

  // The equipment cells stand for their equip slots, top to bottom, and link up and down.
  UISlotPanel* equipment = PanelAt(*root, "EquipPanel");
  const EquipSlot order[] = {EquipSlot::Hand, EquipSlot::Head, EquipSlot::Body, EquipSlot::Feet,
                             EquipSlot::Backpack, EquipSlot::Accessory, EquipSlot::Shield};
  for (size_t i = 0; i < std::size(order); ++i) {
    auto* cell = dynamic_cast<EquipSlotUI*>(equipment->slots[i].Get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->equip_slot, order[i]);
    // The objects are named after their equip slots, and the test of the upright row finds its
    // cells by these names.
    EXPECT_EQ(cell->object().name, engine::EnumName(order[i]));
    // The first cell has no predecessor and the last no successor, so each end skips one check.
    // Where the last cell leads downwards is checked below.
    if (i > 0) {
      EXPECT_EQ(cell->top.Get(), equipment->slots[i - 1].Get());
    }
    if (i + 1 < std::size(order)) {
      EXPECT_EQ(cell->down.Get(), equipment->slots[i + 1].Get());
    }
  }
  // Cross-panel neighbours set by the canvas.
  UISlotPanel* bar = PanelAt(*root, "InventoryBar");
  UISlotPanel* equip = PanelAt(*root, "EquipPanel");
  // Slot 14 is the last of the fifteen bar cells and slot 6 the last of the seven equipment cells,
  // the Shield. Right from the bar leads to the Shield, and down from the Shield leads back to the
  // same cell, so the cursor can return the way it came.
  EXPECT_EQ(bar->slots[14]->right.Get(), equip->GetSlot(6));
  EXPECT_EQ(equip->GetSlot(6)->down.Get(), bar->slots[14].Get());

  // Number-key hints on the keyboard layout only.
  auto hint = [&](int i) { return bar->slots[static_cast<size_t>(i)]->object().FindInChildren("Key")->GetComponent<engine::UIText>()->text; };
  const bool desktop = std::string(GetParam()) == kDesktop;
  // The digits follow the key row: cell 0 shows 1, cell 9 shows 0, and cell 10 has no digit left.
  // On the touch layout the text object is still there but empty.
  EXPECT_EQ(hint(0), desktop ? "1" : "");
  EXPECT_EQ(hint(9), desktop ? "0" : "");
  EXPECT_EQ(hint(10), "");
}

// At every interface scale and on every window shape, from 1280x720 to a phone held either way,
// the HUD stays on the screen and its panels clear of each other: it grows with the scale as far
// as its layout fits, and no further. Upright it is laid out on 720 units across, and turned back
// it stands as before.
TEST_P(Layouts, PanelsFitTheScreenWithoutCoveringEachOther) {
  engine::Object* root = Build();
  ASSERT_NE(root, nullptr);
  const bool mobile = std::string(GetParam()) == kMobile;
  // The order matters, because the checks of the pause button below take the equipment as rects[2]
  // and the clock as rects[6].
  const char* names[] = {"InventoryBar", "CraftButton", "EquipPanel", "BagPanel", "StoragePanel", "Status", "Clock"};
  // The screen pixels of a bar cell (64 units): the scale times the canvas's fit while the
  // 1280x720 layout (720x1280 upright) fits, less where it would not.
  struct Case {
    glm::ivec2 screen;
    float scale;
    float cell;  // 0: not checked
  };
  // The fit is the smaller of width / 1280 and height / 720, with the two sides swapped upright.
  // 1920x1080 fits 1.5 times, so a cell is 64 * 1.5 * 0.75 = 72 pixels at scale 0.75 and 96 at
  // 1.0, but still 96 at 1.5, where 144 would not fit. 1024x768 is limited by its width, 0.8 * 64
  // = 51.2, and 486x1080 by 486 / 720 = 0.675, which gives 43.2. The last entry repeats an earlier
  // one after the upright screens to show that turning back restores the layout.
  const Case cases[] = {
      {{1280, 720}, 0.75f, 48.0f}, {{1280, 720}, 1.0f, 64.0f},    {{1280, 720}, 1.25f, 64.0f},
      {{1280, 720}, 1.5f, 64.0f},  {{1920, 1080}, 0.75f, 72.0f}, {{1920, 1080}, 1.0f, 96.0f},
      {{1920, 1080}, 1.5f, 96.0f}, {{2560, 1440}, 1.25f, 128.0f}, {{1024, 768}, 1.0f, 51.2f},
      {{2400, 1080}, 1.0f, 96.0f}, {{2400, 1080}, 1.25f, 96.0f}, {{2400, 1080}, 1.5f, 96.0f},
      {{1080, 2400}, 1.0f, 96.0f}, {{1080, 2400}, 1.5f, 96.0f},  {{720, 1280}, 1.25f, 64.0f},
      {{486, 1080}, 1.0f, 43.2f},  {{1280, 720}, 1.0f, 64.0f},
  };
  for (const Case& c : cases) {
    // Size and scale are both set before the frame, which lays the canvas out again. The
    // rectangles are read only after it.
    input.SetScreenSize(c.screen);
    engine::UICanvas::SetInterfaceScale(c.scale);
    rt.Frame(0.02f);
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " + std::to_string(c.scale));
    std::vector<engine::Rect2> rects;
    for (const char* name : names) {
      engine::Rect2 r = root->FindInChildren(name)->GetComponent<engine::UIRect>()->GetScreenRect();
      EXPECT_GE(r.min.x, 0.0f) << name;
      EXPECT_GE(r.min.y, 0.0f) << name;
      // The small allowance absorbs rounding, since factors such as 0.675 are not exact in
      // floating point.
      EXPECT_LE(r.max.x, static_cast<float>(c.screen.x) + 0.01f) << name;
      EXPECT_LE(r.max.y, static_cast<float>(c.screen.y) + 0.01f) << name;
      rects.push_back(r);
    }
    if (mobile) {
      // Screen y grows downwards, so "above" means that the button's max.y is not greater than the
      // equipment's min.y.
      const engine::Rect2 pause = root->FindInChildren("PauseButton")->GetComponent<engine::UIRect>()->GetScreenRect();
      EXPECT_LE(pause.max.x, static_cast<float>(c.screen.x) + 0.01f);
      EXPECT_LE(pause.max.y, rects[2].min.y) << "the pause button sits above the equipment";
      EXPECT_LE(rects[6].max.x, pause.min.x) << "the clock sits left of the pause button";
    }
    // Starting b after a visits each pair once and never compares a panel with itself.
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        // Two rectangles are clear of each other when one ends before the other begins on at least
        // one axis. Touching edges count as clear, so panels may stand directly side by side.
        const bool apart = rects[a].max.x <= rects[b].min.x || rects[b].max.x <= rects[a].min.x ||
                           rects[a].max.y <= rects[b].min.y || rects[b].max.y <= rects[a].min.y;
        EXPECT_TRUE(apart) << names[a] << " covers " << names[b];
      }
    // Shown, as a refresh shows it.
    engine::Object& first = PanelAt(*root, "InventoryBar")->slots[0]->object();
    first.SetActive(true);
    const engine::Rect2 cell = first.GetComponent<engine::UIRect>()->GetScreenRect();
    EXPECT_NEAR(cell.Size().x, c.cell, 0.01f);
    // Eight in a row splits the fifteen cells into rows of eight and seven, while in landscape all
    // fifteen stand in one.
    EXPECT_EQ(PanelAt(*root, "InventoryBar")->slots_per_row, c.screen.y > c.screen.x ? 8 : 15) << "upright, two rows";
  }
}

// Upright the equipment is a row: the pad's up and down links of its column turn into left and
// right, and turn back when the screen does.
TEST_P(Layouts, TheEquipmentRowIsWalkedLeftAndRightUpright) {
  engine::Object* root = Build();
  ASSERT_NE(root, nullptr);
  auto slot = [&](const char* name) { return root->FindInChildren("EquipPanel")->FindInChildren(name)->GetComponent<UISlot>(); };
  UISlot* hand = slot("Hand");
  UISlot* head = slot("Head");
  UISlot* body = slot("Body");
  ASSERT_TRUE(hand && head && body);
  // The upright screen comes first, so the landscape pass checks links that were turned and turned
  // back, not merely the ones the canvas was created with.
  for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
    input.SetScreenSize(screen);
    rt.Frame(0.02f);
    const bool upright = screen.y > screen.x;
    SCOPED_TRACE(upright ? "upright" : "landscape");
    // Head is the second cell and so has a neighbour on either side, Hand before it and Body after
    // it. The links of the other axis must be empty, or a push across the line of cells would
    // still move along it.
    EXPECT_EQ(head->left.Get(), upright ? hand : nullptr);
    EXPECT_EQ(head->right.Get(), upright ? body : nullptr);
    EXPECT_EQ(head->top.Get(), upright ? nullptr : hand);
    EXPECT_EQ(head->down.Get(), upright ? nullptr : body);
  }
}

// The crafting panels sit at the left above the craft button, beside each other, clear of the
// HUD around them; the craft button is the HUD's, with the craft key shown on the keyboard
// layout.
TEST_P(Layouts, TheCraftingPanelsAreWiredAndFitBesideTheHud) {
  engine::Object* root = Build();
  ASSERT_NE(root, nullptr);
  const PlayerUI* hud = root->FindInChildren("Gameplay")->GetComponent<PlayerUI>();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->craft_button);
  EXPECT_EQ(hud->craft_button->object().name, "CraftButton");
  const engine::Object* key = hud->craft_button->object().FindInChildren("Key");
  // On the touch layout the object itself must be missing, unlike the hints of the bar, which
  // exist there with an empty text.
  EXPECT_EQ(key != nullptr, std::string(GetParam()) == kDesktop) << "the craft key is shown with a keyboard";

  const auto* categories = root->GetComponentInChildren<CraftPanel>(true);
  const auto* recipes = root->GetComponentInChildren<CraftSubPanel>(true);
  const auto* sheet = root->GetComponentInChildren<CraftInfoPanel>(true);
  ASSERT_TRUE(categories && recipes && sheet);
  // All three crafting panels must belong to the same HUD, the one that owns the craft button.
  EXPECT_EQ(categories->parent_ui.Get(), hud);
  EXPECT_EQ(recipes->parent_ui.Get(), hud);
  EXPECT_EQ(sheet->parent_ui.Get(), hud);
  EXPECT_EQ(categories->slots.size(), 4u);
  for (const auto& slot : categories->slots) {
    const auto* category = dynamic_cast<const CategorySlot*>(slot.Get());
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->icon && category->highlight && category->GetComponent<engine::UIPointerRelay>());
  }
  EXPECT_EQ(recipes->slots.size(), 16u);
  EXPECT_TRUE(recipes->title);
  for (const auto& slot : recipes->slots) {
    const auto* cell = dynamic_cast<const ItemSlot*>(slot.Get());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->icon && cell->highlight && cell->GetComponent<engine::UIPointerRelay>());
  }
  EXPECT_TRUE(sheet->slot && sheet->slot->icon && sheet->slot->value && sheet->title && sheet->desc && sheet->craft_btn);
  EXPECT_EQ(sheet->craft_slots.size(), 6u);
  // The line itself is tested first, so an unwired entry fails the check instead of being
  // dereferenced.
  for (const auto& line : sheet->craft_slots) EXPECT_TRUE(line && line->icon && line->title && line->value && line->filter);

  // The four crafting parts come first and the HUD parts after them, which the limit of 4 in the
  // pair loop relies on.
  const char* names[] = {"CraftPanel", "CraftSubPanel", "CraftInfoPanel", "CraftButton",
                         "InventoryBar", "EquipPanel", "Status", "Clock"};
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(720, 1280), glm::ivec2(1080, 2400)}) {
    input.SetScreenSize(screen);
    rt.Frame(0.02f);
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    std::vector<engine::Rect2> rects;
    for (const char* name : names) {
      const engine::Rect2 r = root->FindInChildren(name)->GetComponent<engine::UIRect>()->GetScreenRect();
      EXPECT_GE(r.min.x, 0.0f) << name;
      EXPECT_GE(r.min.y, 0.0f) << name;
      EXPECT_LE(r.max.x, static_cast<float>(screen.x)) << name;
      EXPECT_LE(r.max.y, static_cast<float>(screen.y)) << name;
      rects.push_back(r);
    }
    // Only the first four act as the left side of a pair, so each crafting part is compared with
    // the other crafting parts and with the HUD panels. That makes 7 + 6 + 5 + 4 = 22 pairs. The
    // HUD panels are not compared among themselves here, as the test of the screen fit does that.
    for (size_t a = 0; a < 4; ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        const bool apart = rects[a].max.x <= rects[b].min.x || rects[b].max.x <= rects[a].min.x ||
                           rects[a].max.y <= rects[b].min.y || rects[b].max.y <= rects[a].min.y;
        EXPECT_TRUE(apart) << names[a] << " covers " << names[b];
      }
    EXPECT_LE(rects[0].max.y, rects[3].min.y) << "the categories stand above the craft button";
  }
}

// The parameter's name becomes part of the test's name, where only letters, digits and underscores
// are allowed. The template names contain a slash, so the lambda gives plain words instead.
INSTANTIATE_TEST_SUITE_P(BothCanvases, Layouts, ::testing::Values(kMobile, kDesktop),
                         [](const auto& param_info) { return std::string(param_info.param) == kMobile ? "Mobile" : "Desktop"; });

// Does not use the fixture, so it unloads the static player data itself at both ends. The scene
// holds no interface until the data object is created.
TEST(LayoutLoader, TheDataCreatesTheTouchLayoutWhenTheSceneHasNone) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::Runtime rt;
  rt.AddService<engine::Input>();
  auto& templates = rt.AddService<engine::TemplateLibrary>();
  test::AddUILayouts(templates);
  AssetData assets;
  // Both layouts are offered, so getting the touch one is a real choice and not the only one
  // possible.
  assets.ui_canvas_mobile = {kMobile, templates.Find(kMobile)};
  assets.ui_canvas = {kDesktop, templates.Find(kDesktop)};
  {
    // The assets are assigned after AddComponent has returned, so both steps sit inside the batch,
    // and its block closes before the interface is looked for.
    engine::Runtime::CreationBatch batch(rt);
    rt.CreateObject("Data").AddComponent<TheData>().assets = &assets;
  }
  ASSERT_NE(TheUI::Get(), nullptr);
  EXPECT_TRUE(TheUI::Get()->pause_button) << "the touch layout";
  // Exactly one interface may exist, so creating the touch layout must not bring in the desktop
  // one as well.
  EXPECT_EQ(rt.scene().FindAll<TheUI>(true).size(), 1u);
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
