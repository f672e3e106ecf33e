/*
 * Settles the quality level at startup and keeps it in a process-wide value. Start and Set both
 * finish in ApplyToRenderer, which records the level before it looks for a renderer.
 */
#include "game/core/GraphicsSettings.h"

#include <spdlog/spdlog.h>

#include "engine/platform/Prefs.h"
#include "engine/render/RenderService.h"
#include "game/core/SaveSystem.h"

namespace tw {
namespace {

engine::GraphicsQuality& Current() {
  static engine::GraphicsQuality quality = engine::GraphicsQuality::High;
  return quality;
}

void ApplyToRenderer(engine::GraphicsQuality quality) {
  // Recorded even without a render service, so Get still reports the level last set.
  Current() = quality;
  if (engine::RenderService* render = engine::RenderService::Find())
    engine::GraphicsQualities::Apply(quality, render->renderer().Settings());
}

}  // namespace

void GraphicsSettings::Start(std::optional<engine::GraphicsQuality> command_line) {
  engine::RenderService* render = engine::RenderService::Find();
  if (!render || !render->renderer().DrawsWorld()) return;
  engine::Prefs& prefs = SaveSystem::Preferences();
  std::optional<engine::GraphicsQuality> saved;
  if (prefs.Has(kPrefKey)) {
    const std::string name = prefs.GetString(kPrefKey);
    saved = engine::GraphicsQualities::FromName(name);
    // With saved still empty, a bad value takes the same path as a missing one and is overwritten
    // below.
    if (!saved) spdlog::warn("preferences: {} \"{}\" is not low, medium or high; chosen again", kPrefKey, name);
  }
  if (!saved) {
    const std::string device = render->renderer().Device();
    saved = engine::GraphicsQualities::ForRenderer(device);
    prefs.SetString(kPrefKey, engine::GraphicsQualities::Name(*saved));
    spdlog::info("graphics quality {} for {}", engine::GraphicsQualities::Name(*saved), device);
  }
  // The override comes after the saved level is settled, so it is not stored: on a first start the
  // device's level is written even if the run uses another.
  const engine::GraphicsQuality quality = command_line ? *command_line : *saved;
  ApplyToRenderer(quality);
  if (command_line) spdlog::info("graphics quality {} for this run", engine::GraphicsQualities::Name(quality));
}

void GraphicsSettings::Set(engine::GraphicsQuality quality) {
  SaveSystem::Preferences().SetString(kPrefKey, engine::GraphicsQualities::Name(quality));
  ApplyToRenderer(quality);
}

engine::GraphicsQuality GraphicsSettings::Get() { return Current(); }

}  // namespace tw
