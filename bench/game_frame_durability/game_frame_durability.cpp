// One frame of the game manager's wear pass on a big save: 100,000 dropped items, 2,000
// constructions, 1,000 inventories of 20 stacks, 1,000 regrowth records and a player with timed
// bonuses, where a tenth of the items spoil. The baseline subtracts the frame's hours from as
// many plain floats, the least any wear pass must do; the ratio is what walking the save's maps
// and looking content up by id costs on top. The pass keeps which records can wear from frame to
// frame; "AfterDrop" is a frame after the save changed, which finds them again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "tests/game/core/TestContent.h"

using namespace tw;

namespace {

constexpr int kDroppedItems = 100000;
constexpr int kConstructions = 2000;
constexpr int kInventories = 1000;
constexpr int kStacksPerInventory = 20;
constexpr int kRegrowth = 1000;
constexpr int kItemKinds = 200;
constexpr int kConstructionKinds = 20;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kLongLife = 1.0e7f;  // nothing runs out while the benchmark runs

constexpr int kTimers =
    kDroppedItems + kConstructions + kInventories * kStacksPerInventory + kRegrowth;

std::string ItemId(int i) { return "item_" + std::to_string(i % kItemKinds); }

// Every tenth kind spoils, so a tenth of the records of any kind spread run down.
void MakeContent(test::TestContent& content) {
  for (int i = 0; i < kItemKinds; ++i) {
    const bool spoils = i % 10 == 0;
    content.Item(ItemId(i), spoils ? DurabilityType::Spoilage : DurabilityType::None, spoils ? kLongLife : 0.0f);
  }
  for (int i = 0; i < kConstructionKinds; ++i)
    content.Construction("built_" + std::to_string(i), i % 2 ? DurabilityType::UsageTime : DurabilityType::None,
                         kLongLife);
}

void MakeSave(PlayerData& pd) {
  for (int i = 0; i < kDroppedItems; ++i)
    pd.AddDroppedItem(ItemId(i), i % 3 ? "Farm" : "Forest", {float(i), 0, 0}, 1, kLongLife);
  for (int i = 0; i < kConstructions; ++i)
    pd.AddConstruction("built_" + std::to_string(i % kConstructionKinds), "Farm", {}, {}, kLongLife);
  for (int i = 0; i < kInventories; ++i) {
    InventoryData* inv = pd.GetInventory(i % 10 ? InventoryType::Storage : InventoryType::Equipment,
                                         "inv_" + std::to_string(i));
    for (int s = 0; s < kStacksPerInventory; ++s)
      inv->AddItemAt(ItemId(i * kStacksPerInventory + s), s, 1, kLongLife, "stack");
  }
  for (int i = 0; i < kRegrowth; ++i) {
    const std::string uid = "regrow_" + std::to_string(i);
    pd.AddWorldRegrowth(uid, WorldRegrowthData{ItemId(i), uid, "Forest", {}, {}, 1.0f, kLongLife, 0.5f});
  }
  PlayerCharacterData* pc = pd.GetPlayerCharacter(0);
  pc->AddTimedBonus(BonusType::SpeedBoost, 1.0f, kLongLife);
  pc->AddTimedBonus(BonusType::ArmorBoost, 1.0f, kLongLife);
}

// A game manager over the big save.
struct BigSaveGame {
  engine::Runtime rt;
  test::TestContent content;
  TheGame* game = nullptr;
  BigSaveGame() {
    MakeContent(content);
    {
      engine::Runtime::CreationBatch batch(rt);
      game = &rt.CreateObject("Game").AddComponent<TheGame>();
    }
    MakeSave(*PlayerData::Get());
    rt.time.delta_time = kFrameTime;
  }
};

void BM_UpdateDurability(benchmark::State& state) {
  BigSaveGame big;
  for (auto _ : state) {
    big.game->UpdateDurability(kFrameTime);
    benchmark::ClobberMemory();
  }
  state.counters["timers"] = kTimers;
}
BENCHMARK(BM_UpdateDurability)->Unit(benchmark::kMicrosecond);

// The same pass on frames where an item is dropped and another picked up: the pass finds again
// which records can wear, as on the first frame after any change to the save's maps.
void BM_UpdateDurabilityAfterDrop(benchmark::State& state) {
  BigSaveGame big;
  PlayerData& pd = *PlayerData::Get();
  int n = 0;
  for (auto _ : state) {
    pd.AddDroppedItem(ItemId(n), "Farm", {}, 1, kLongLife, "drop_" + std::to_string(n));
    pd.RemoveDroppedItem("drop_" + std::to_string(n - 1));
    ++n;
    big.game->UpdateDurability(kFrameTime);
    benchmark::ClobberMemory();
  }
  state.counters["timers"] = kTimers;
}
BENCHMARK(BM_UpdateDurabilityAfterDrop)->Unit(benchmark::kMicrosecond);

// The same walk over the same maps, subtracting the hours from every timer without looking any
// content up: the share of the pass that is the walk itself.
void BM_WalkWithoutLookups(benchmark::State& state) {
  engine::Runtime rt;
  test::TestContent content;
  MakeContent(content);
  PlayerData* pd = PlayerData::NewGame("bench");
  MakeSave(*pd);
  const float hours = 24.0f / 3600.0f * kFrameTime;
  for (auto _ : state) {
    for (auto& [uid, item] : pd->dropped_items) item.durability -= hours;
    for (auto& [uid, inv] : pd->inventories)
      for (auto& [slot, stack] : inv.items) stack.durability -= hours;
    for (auto& [uid, built] : pd->built_constructions) built.durability -= hours;
    for (auto& [uid, regrowth] : pd->world_regrowth) regrowth.time -= hours;
    benchmark::ClobberMemory();
  }
  state.counters["timers"] = kTimers;
}
BENCHMARK(BM_WalkWithoutLookups)->Unit(benchmark::kMicrosecond);

void BM_BaselineFloats(benchmark::State& state) {
  std::vector<float> timers(kTimers, kLongLife);
  const float hours = 24.0f / 3600.0f * kFrameTime;
  for (auto _ : state) {
    for (float& t : timers) t -= hours;
    benchmark::DoNotOptimize(timers.data());
    benchmark::ClobberMemory();
  }
  state.counters["timers"] = kTimers;
}
BENCHMARK(BM_BaselineFloats)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
