#pragma once
// The content folders and the templates of the global objects every scene needs.
#include <string>

#include "engine/assets/Field.h"

namespace tw {

class AssetData : public engine::Asset {
 public:
  std::string items_folder = "Items";
  std::string constructions_folder = "Constructions";
  std::string plants_folder = "Plants";
  std::string characters_folder = "Characters";

  engine::TemplateRef ui_canvas;         // keyboard, mouse and gamepad layout
  engine::TemplateRef ui_canvas_mobile;  // touch layout: the one the loader creates
  engine::TemplateRef audio_manager;
  engine::TemplateRef action_selector;
  engine::TemplateRef action_progress;
  engine::TemplateRef console;  // optional: without it a scene has no console
  engine::TemplateRef item_take_fx;
  engine::TemplateRef item_select_fx;
  engine::TemplateRef item_merge_fx;

  // The assets of the scene's TheData; null without one.
  static const AssetData* Get();

  template <class F>
  static void Describe(F& f) {
    f.Field("items_folder", &AssetData::items_folder)
        .Field("constructions_folder", &AssetData::constructions_folder)
        .Field("plants_folder", &AssetData::plants_folder)
        .Field("characters_folder", &AssetData::characters_folder)
        .Field("ui_canvas", &AssetData::ui_canvas)
        .Field("ui_canvas_mobile", &AssetData::ui_canvas_mobile)
        .Field("audio_manager", &AssetData::audio_manager)
        .Field("action_selector", &AssetData::action_selector)
        .Field("action_progress", &AssetData::action_progress)
        .Field("console", &AssetData::console)
        .Field("item_take_fx", &AssetData::item_take_fx)
        .Field("item_select_fx", &AssetData::item_select_fx)
        .Field("item_merge_fx", &AssetData::item_merge_fx);
  }
};

}  // namespace tw
