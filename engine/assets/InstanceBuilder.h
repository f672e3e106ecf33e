#pragma once
// Turns object descriptions (templates, scene entries) into objects. Everything one builder
// makes is a single instance as far as references go: paths between objects are fixed up in
// Finish, once all of it exists. Callers open a Runtime::CreationBatch around the builder so
// no OnCreate runs before the instance is complete.
//
// Problems are collected, never thrown: a bad component or child is left out and the rest is
// built. Object paths in a document ("Body/Hand", "" for its root) start at the root object of
// the document the path is written in: a template's root, or the object a scene entry builds.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ReadContext.h"

namespace tw::engine {

class Object;
class Runtime;
class TemplateLibrary;

class InstanceBuilder {
 public:
  // Deeper object trees are refused: designer data must not be able to exhaust the stack.
  static constexpr int kMaxDepth = 64;

  InstanceBuilder(Runtime& runtime, TemplateLibrary* library, std::vector<DataError>& errors);
  ~InstanceBuilder();
  InstanceBuilder(const InstanceBuilder&) = delete;
  InstanceBuilder& operator=(const InstanceBuilder&) = delete;

  // A whole template; its root is named after the template unless the template names it.
  Object* BuildTemplate(const ObjectTemplate& tmpl, Object* parent);
  // One object description written in `file` at the JSON path made of `path` (for example
  // {"objects", "3"}); null when nothing could be built.
  Object* BuildEntry(const nlohmann::json& node, const std::string& file, const std::vector<std::string>& path,
                     Object* parent);
  // Sets the object and component references; call once, after the last Build.
  void Finish();

  // The object at a path below root ("" is root itself; parts are direct children by name).
  static Object* FindByPath(Object* root, const std::string& path);

 private:
  struct Document {
    ReadContext ctx;
    Object* root = nullptr;
  };
  Document& NewDocument(const std::string& file);
  Object* BuildNode(const nlohmann::json& node, Document& doc, Object* parent);
  Object* BuildInstance(const nlohmann::json& node, Document& doc, Object* parent);
  void ApplyObjectKeys(const nlohmann::json& node, ReadContext& ctx, Object& object);
  void AddComponents(const nlohmann::json& node, Document& doc, Object& object);
  void AddChildren(const nlohmann::json& node, Document& doc, Object& object);
  void ApplyOverrides(const nlohmann::json& overrides, Document& doc, Object& instance);

  Runtime& runtime_;
  TemplateLibrary* library_;
  std::vector<DataError>& errors_;
  std::deque<std::unique_ptr<Document>> documents_;
  std::vector<std::function<void()>> fixups_;
  std::vector<const ObjectTemplate*> building_;  // the templates being built, outermost first
  int depth_ = 0;                                // objects being built, nested templates included
};

}  // namespace tw::engine
