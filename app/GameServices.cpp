/*
 * Puts the template library and the scene manager on a runtime and keeps plain pointers to both;
 * the runtime holds them, so this object must not be used after it.
 */
#include "app/GameServices.h"

#include "engine/assets/DataPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "game/content/ContentLibrary.h"

namespace tw::app {

GameServices::GameServices(engine::Runtime& runtime, const RunOptions& options) {
  // The root is set before either service is added, because both take their folder from DataPaths.
  const auto data = options.DataDir();
  engine::DataPaths::SetRoot(data);
  ContentLibrary::SetDataDir(data.string());
  templates_ = &runtime.AddService<engine::TemplateLibrary>(engine::DataPaths::Templates());
  // Content loads the first time a template or scene names an asset.
  templates_->find_asset = [](const std::string& name) { return ContentLibrary::Get().Find(name); };
  scenes_ = &runtime.AddService<engine::SceneManager>(runtime, *templates_, engine::DataPaths::Scenes());
}

}  // namespace tw::app
