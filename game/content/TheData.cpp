#include "game/content/TheData.h"

#include <typeindex>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {

// Before every other manager: the game manager spawns saved objects from the catalogues.
TW_REGISTER_COMPONENT(TheData, -1000)

namespace {

// The global objects are built by later layers of the game; they are found by their registered
// kind so this loader needs none of them to be linked.
bool SceneHas(engine::Runtime& runtime, const std::string& kind) {
  const engine::ComponentType* type = engine::ComponentRegistry::Find(kind);
  if (!type) return false;
  for (const auto& object : runtime.scene().objects()) {
    if (object->IsDestroying()) continue;
    for (const auto& c : object->components())
      if (std::type_index(typeid(*c)) == type->type) return true;
  }
  return false;
}

void CreateIfMissing(engine::Runtime& runtime, const std::string& kind, const engine::TemplateRef& tmpl,
                     const char* field) {
  if (!engine::ComponentRegistry::Find(kind) || SceneHas(runtime, kind)) return;
  if (!tmpl) {
    spdlog::error("TheData: the scene has no {} and AssetData.{} names no template", kind, field);
    return;
  }
  if (!engine::Instantiate(tmpl)) spdlog::error("TheData: could not create {} from \"{}\"", kind, tmpl.name);
}

}  // namespace

TheData* TheData::Get() {
  if (_instance) return _instance;
  if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) _instance = rt->scene().FindFirst<TheData>();
  return _instance;
}

void TheData::LoadCatalogues(const AssetData& folders) {
  ItemData::Load(folders.items_folder);
  ConstructionData::Load(folders.constructions_folder);
  PlantData::Load(folders.plants_folder);
  CharacterData::Load(folders.characters_folder);
  CraftData::Load();
}

void TheData::OnCreate() {
  _instance = this;
  if (!data) spdlog::error("TheData on \"{}\": no GameData set", object().name);
  if (!assets) {
    spdlog::error("TheData on \"{}\": no AssetData set; loading the default content folders", object().name);
    LoadCatalogues(AssetData());
    return;
  }
  LoadCatalogues(*assets);
  // Touch builds: the mobile layout is the one created.
  CreateIfMissing(runtime(), "TheUI", assets->ui_canvas_mobile, "ui_canvas_mobile");
  CreateIfMissing(runtime(), "TheAudio", assets->audio_manager, "audio_manager");
  CreateIfMissing(runtime(), "ActionSelector", assets->action_selector, "action_selector");
  if (assets->console) CreateIfMissing(runtime(), "TheConsole", assets->console, "console");
}

void TheData::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace tw
