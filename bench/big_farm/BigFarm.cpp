/*
 * Builds a farm for the benchmarks without the app's start-up code: it adds the services to a
 * runtime, loads the farm scene, then creates plants and items on two interleaved grids. The
 * player data is global rather than part of the runtime, so it is unloaded before a farm is made
 * and after one is destroyed, and only one farm should exist at a time.
 */
#include "bench/big_farm/BigFarm.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "BuildPaths.h"
#include "engine/assets/DataPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "game/content/ContentLibrary.h"
#include "game/content/CraftData.h"
#include "game/core/PlayerData.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"

namespace tw::bench {
namespace {

// Spread over a square of the meadow, 1 unit apart, away from the house.
glm::vec3 GridPoint(int i, int per_row, glm::vec2 corner) {
  // With 3 per row, point 7 lands in column 1, row 2: corner.x + 1, corner.y + 2.
  return {corner.x + static_cast<float>(i % per_row), 0.0f, corner.y + static_cast<float>(i / per_row)};
}

}  // namespace

BigFarm::BigFarm() : runtime_(std::make_unique<engine::Runtime>()) {}

// The runtime goes first, so the player data is still there while its objects are taken down.
BigFarm::~BigFarm() {
  runtime_.reset();
  PlayerData::Unload();
}

std::unique_ptr<BigFarm> BigFarm::Make(int plants, int items, std::unique_ptr<engine::Renderer> renderer) {
  PlayerData::Unload();
  std::unique_ptr<BigFarm> farm(new BigFarm());
  engine::Runtime& rt = *farm->runtime_;
  engine::DataPaths::SetRoot(TW_DATA_DIR);
  ContentLibrary::SetDataDir(TW_DATA_DIR);
  auto& templates = rt.AddService<engine::TemplateLibrary>(engine::DataPaths::Templates());
  templates.find_asset = [](const std::string& name) { return ContentLibrary::Get().Find(name); };
  auto& scenes = rt.AddService<engine::SceneManager>(rt, templates, engine::DataPaths::Scenes());
  rt.AddService<engine::Input>();
  engine::PhysicsService::Of(rt);
  engine::NavMeshService::Of(rt);
  if (!renderer) renderer = std::make_unique<engine::NullRenderer>(engine::RendererSettings{}, true);
  rt.AddService<engine::RenderService>(rt, std::move(renderer));
  // On this and the later failures the half-made farm is destroyed on return, which also unloads
  // the player data.
  if (!scenes.LoadNow("Farm")) return nullptr;
  const CraftData* crops[] = {CraftData::Get("carrot_plant"), CraftData::Get("wheat_plant"),
                              CraftData::Get("tomato_plant")};
  const CraftData* drops[] = {CraftData::Get("wood"), CraftData::Get("carrot"), CraftData::Get("apple")};
  for (const CraftData* c : crops)
    if (!c || !c->GetPlant()) return nullptr;
  for (const CraftData* d : drops)
    if (!d || !d->GetItem()) return nullptr;
  // The larger count sets the width: 5,000 items give a root of 70.7, so 71 columns. It is kept at
  // 1 or more because GridPoint divides by it.
  const int per_row = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(plants, items))))));
  for (int i = 0; i < plants; ++i)
    if (!Plant::Create(crops[i % 3]->GetPlant(), GridPoint(i, per_row, {-40.0f, -40.0f}), i % 2)) return nullptr;
  // Half a unit off the plants' grid on both axes, so no item shares a plant's spot.
  for (int i = 0; i < items; ++i)
    if (!Item::Create(drops[i % 3]->GetItem(), GridPoint(i, per_row, {-39.5f, -39.5f}) + glm::vec3(0, 0.3f, 0), 1))
      return nullptr;
  // Starts, first physics steps and settling of what was dropped.
  for (int i = 0; i < 10; ++i) farm->Frame();
  return farm;
}

void BigFarm::Frame() { runtime_->Frame(kDt); }

}  // namespace tw::bench
