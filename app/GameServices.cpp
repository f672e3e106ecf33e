#include "app/GameServices.h"

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "game/content/ContentLibrary.h"

namespace tw::app {

GameServices::GameServices(engine::Runtime& runtime, const RunOptions& options) {
  const auto data = options.DataDir();
  ContentLibrary::SetDataDir(data.string());
  templates_ = &runtime.AddService<engine::TemplateLibrary>(data / "templates");
  // Content loads the first time a template or scene names an asset.
  templates_->find_asset = [](const std::string& name) { return ContentLibrary::Get().Find(name); };
  scenes_ = &runtime.AddService<engine::SceneManager>(runtime, *templates_, data / "scenes");
}

}  // namespace tw::app
