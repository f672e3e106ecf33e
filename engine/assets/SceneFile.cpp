/*
 * Splits a scene's JSON into typed settings and a raw list of objects. Read fetches the file and
 * passes it to FromJson, which walks the top-level keys and adds to the caller's errors. The
 * object descriptions are only copied here; their fields are not looked at.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/Field.h"
#include "engine/assets/JsonFile.h"

namespace tw::engine {

std::optional<SceneFile> SceneFile::Read(const std::filesystem::path& path, const std::string& name,
                                         std::vector<DataError>& errors) {
  std::string shown = path.lexically_normal().string();
  auto json = JsonFile::Read(path, shown, errors);
  if (!json) return std::nullopt;
  return FromJson(*json, name, shown, errors);
}

std::optional<SceneFile> SceneFile::FromJson(const nlohmann::json& json, const std::string& name,
                                             const std::string& file, std::vector<DataError>& errors) {
  if (!json.is_object()) {
    errors.push_back({file, "", "a scene is a JSON object, got " + JsonTypeName(json)});
    return std::nullopt;
  }
  SceneFile scene;
  scene.name = name;
  scene.file = file;
  // The lookup functions stay unset.
  ReadContext ctx;
  ctx.file = file;
  ctx.errors = &errors;
  // A key that is absent leaves its defaults in place, and a bad one does not stop the others.
  for (auto it = json.begin(); it != json.end(); ++it) {
    ReadContext::Scope s(ctx, JsonFile::EscapeKey(it.key()));
    if (it.key() == "lighting") {
      FieldCodec<SceneSettings::Lighting>::Read(*it, scene.settings.lighting, ctx);
    } else if (it.key() == "navigation") {
      FieldCodec<SceneSettings::Navigation>::Read(*it, scene.settings.navigation, ctx);
    } else if (it.key() == "objects") {
      // Any other type leaves the empty array, so a loop over the objects does nothing.
      if (it->is_array())
        scene.objects = *it;
      else
        ctx.Error("expected an array of objects, got " + JsonTypeName(*it));
    } else {
      ctx.Error("unknown key \"" + it.key() + "\" (a scene has lighting, navigation, objects)");
    }
  }
  return scene;
}

}  // namespace tw::engine
