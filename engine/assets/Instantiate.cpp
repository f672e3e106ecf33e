/*
 * Turns a template into live objects. Each public overload ends in Build, which opens a creation
 * batch, lets one InstanceBuilder make the tree, places the root and reports what went wrong. A
 * name first goes through Lookup and a template field through its pointer, and a null from either
 * stops there. CheckTemplate runs the same builder under a holder that it destroys afterwards, and
 * hands the problems back instead of reporting them.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/Field.h"
#include "engine/assets/InstanceBuilder.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

namespace {

// Position and rotation count only when world is set; otherwise the root keeps the transform the
// builder gave it.
struct Placement {
  bool world = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  Object* parent = nullptr;
};

Object* Build(const ObjectTemplate& tmpl, const Placement& at, std::vector<DataError>* errors) {
  Runtime& rt = Runtime::Current();
  std::vector<DataError> found;
  Object* root = nullptr;
  {
    // Declared before the builder and so destroyed after it; the block closes the batch before
    // root is returned.
    Runtime::CreationBatch batch(rt);
    InstanceBuilder builder(rt, tmpl.library, found);
    root = builder.BuildTemplate(tmpl, at.parent);
    // Placed before the batch ends, so OnCreate already sees where the instance stands.
    if (root && at.world) root->transform.SetPositionAndRotation(at.position, at.rotation);
    builder.Finish();
    // The library drops problems it has reported before; without one, each build logs all of its
    // own again.
    if (tmpl.library) {
      tmpl.library->Report(found);
    } else {
      for (const auto& e : found) spdlog::error("{}", e.ToString());
    }
  }
  // Appended, so earlier entries stay; problems the library kept out of the log are included.
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return root;
}

const ObjectTemplate* Lookup(const std::string& name) {
  TemplateLibrary* library = TemplateLibrary::Current();
  if (!library) {
    spdlog::error("Instantiate \"{}\": no template library in this runtime", name);
    return nullptr;
  }
  std::string why;
  const ObjectTemplate* tmpl = library->Find(name, &why);
  if (!tmpl) spdlog::error("Instantiate: {}", why);
  return tmpl;
}

}  // namespace

std::vector<DataError> CheckTemplate(const ObjectTemplate& tmpl) {
  Runtime& rt = Runtime::Current();
  std::vector<DataError> found;
  Object& holder = rt.CreateObject("(template check)");
  holder.SetActive(false);
  {
    Runtime::CreationBatch batch(rt);
    InstanceBuilder builder(rt, tmpl.library, found);
    builder.BuildTemplate(tmpl, &holder);
    builder.Finish();
  }
  // Only after the batch has closed, with the holder still inactive.
  rt.DestroyImmediate(holder);
  return found;
}

Object* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                    std::vector<DataError>* errors) {
  return Build(tmpl, {true, position, rotation, nullptr}, errors);
}

Object* Instantiate(const ObjectTemplate& tmpl, Object* parent, std::vector<DataError>* errors) {
  Placement at;
  at.parent = parent;
  return Build(tmpl, at, errors);
}

Object* Instantiate(const TemplateRef& ref, const glm::vec3& position, const glm::quat& rotation) {
  return ref.tmpl ? Instantiate(*ref.tmpl, position, rotation) : nullptr;
}

Object* Instantiate(const TemplateRef& ref, Object* parent) { return ref.tmpl ? Instantiate(*ref.tmpl, parent) : nullptr; }

Object* Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
  const ObjectTemplate* tmpl = Lookup(name);
  return tmpl ? Instantiate(*tmpl, position, rotation) : nullptr;
}

Object* Instantiate(const std::string& name, Object* parent) {
  const ObjectTemplate* tmpl = Lookup(name);
  return tmpl ? Instantiate(*tmpl, parent) : nullptr;
}

}  // namespace tw::engine
