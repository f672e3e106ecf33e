/*
 * Walks JSON object descriptions recursively and creates live objects, components and children
 * from them, logging problems to a shared error list as it goes. A node with a "template" key is
 * built from that template first and then adjusted by its own keys; other nodes start as a fresh
 * object. Each template use and each scene entry gets its own document, which holds the read
 * context and the root that its paths start from. References between objects wait in one fixup
 * queue shared by the documents, so Finish has to run after the last build and while the builder
 * is still alive.
 */
#include "engine/assets/InstanceBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/assets/Field.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

namespace {

using Json = nlohmann::json;

// The order here is also the order in which the unknown-key message lists them.
constexpr std::initializer_list<const char*> kObjectKeys = {"name",  "layer",      "active",  "position",
                                                            "rotation", "scale", "components", "children"};
constexpr std::initializer_list<const char*> kInstanceOnlyKeys = {"template", "overrides"};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// Reports unknown keys but does not stop the build: the recognised keys of the same node still
// take effect. The list of known keys is put together only once a bad key turns up.
void CheckKeys(const Json& node, ReadContext& ctx, bool instance) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    // "overrides" passes only on a node that also has "template"; on a plain object it is reported
    // as unknown.
    if (IsOneOf(it.key(), kObjectKeys) || (instance && IsOneOf(it.key(), kInstanceOnlyKeys))) continue;
    std::string known;
    for (const char* k : kObjectKeys) known += std::string(known.empty() ? "" : ", ") + k;
    if (instance)
      for (const char* k : kInstanceOnlyKeys) known += std::string(", ") + k;
    ctx.Error(JsonFile::EscapeKey(it.key()), "unknown key \"" + it.key() + "\" (an object has " + known + ")");
  }
}

// The first component whose registered kind is exactly `type`.
Component* FindComponent(Object& object, const ComponentType* type) {
  // The match is on the exact kind, so naming a base kind does not reach a component derived from
  // it. With two components of one kind, the first in the list wins.
  for (const auto& c : object.components())
    if (c->type() == type) return c.get();
  return nullptr;
}

// A position, Euler rotation or scale; `uniform` also takes one number for all three. Values
// beyond float range would turn into infinities that poison physics and drawing, so they are refused.
std::optional<glm::vec3> ReadPlacement(const Json& v, ReadContext& ctx, bool uniform) {
  glm::vec3 out(0.0f);
  if (uniform && v.is_number()) {
    // A scale of 2 becomes (2, 2, 2). Narrowing to float happens here, so a number such as 1e39,
    // fine as a double, is caught by the finite check below.
    out = glm::vec3(v.get<float>());
  } else {
    // Success is judged by whether the error count moved. A partly read vector is dropped, so the
    // caller keeps the old placement instead of a mix of old and new numbers.
    size_t before = ctx.ErrorCount();
    FieldCodec<glm::vec3>::Read(v, out, ctx);
    if (ctx.ErrorCount() != before) return std::nullopt;
  }
  if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) {
    ctx.Error("numbers too large for a placement");
    return std::nullopt;
  }
  return out;
}

void ReadEnabled(const Json& entry, ReadContext& ctx, Component& comp) {
  // A missing key leaves the component as it is, so an override without "enabled" keeps the
  // template's setting. On a value that is not an object, find gives end() and nothing changes.
  auto it = entry.find("enabled");
  if (it == entry.end()) return;
  ReadContext::Scope s(ctx, "enabled");
  bool enabled = true;
  size_t before = ctx.ErrorCount();
  FieldCodec<bool>::Read(*it, enabled, ctx);
  if (ctx.ErrorCount() == before) comp.SetEnabled(enabled);
}

// The registered kind a component entry names under "component", or none (reported) when the
// entry cannot be added. Entries written before the kind moved from "type" to "component" are
// told the fix, since their "type" would otherwise read as a field.
const ComponentType* ReadKind(const Json& entry, ReadContext& ctx) {
  auto kind = entry.find("component");
  if (kind == entry.end()) {
    auto old = entry.find("type");
    if (old != entry.end() && old->is_string() && ComponentRegistry::Find(old->get<std::string>()))
      ctx.Error("type", "\"type\" is the old key of a component's kind; use \"component\": \"" +
                            old->get<std::string>() + "\"");
    else
      ctx.Error("a component names its kind in \"component\"");
    return nullptr;
  }
  if (!kind->is_string()) {
    ctx.Error("component", "expected the name of a component, got " + JsonTypeName(*kind));
    return nullptr;
  }
  const ComponentType* type = ComponentRegistry::Find(kind->get<std::string>());
  if (!type) {
    ctx.Error("component", "unknown component \"" + kind->get<std::string>() + "\"");
    return nullptr;
  }
  // Base kinds are registered, so the lookup above succeeds for them, but they have no create
  // function to call.
  if (!type->create) {
    ctx.Error("component", "component \"" + type->name + "\" cannot be added by itself (it is a base kind)");
    return nullptr;
  }
  return type;
}

}  // namespace

InstanceBuilder::InstanceBuilder(Runtime& runtime, TemplateLibrary* library, std::vector<DataError>& errors)
    : runtime_(runtime), library_(library), errors_(errors) {}

// Fixups still queued are dropped here, not run: references stay unset unless Finish was called.
InstanceBuilder::~InstanceBuilder() = default;

InstanceBuilder::Document& InstanceBuilder::NewDocument(const std::string& file) {
  // Each document is allocated on its own because the lambda below and queued fixups can outlast
  // this call; its address must stay the same while documents_ grows.
  documents_.push_back(std::make_unique<Document>());
  Document* doc = documents_.back().get();
  doc->ctx.file = file;
  doc->ctx.errors = &errors_;
  doc->ctx.fixups = &fixups_;
  if (library_) library_->Configure(doc->ctx);
  // The root is still null at this point. The lambda reads doc->root when it is called, so it sees
  // the object that the build stores there later.
  doc->ctx.find_object = [doc](const std::string& path) { return FindByPath(doc->root, path); };
  return *doc;
}

Object* InstanceBuilder::FindByPath(Object* root, const std::string& path) {
  // The empty path has to be answered here; the loop would look for a child with an empty name.
  if (!root || path.empty()) return root;
  Object* at = root;
  size_t start = 0;
  // For "Body/Hand" (9 characters) the first pass takes 0 to 4, "Body", and the second 5 to 9,
  // "Hand"; start then becomes 10 and the loop ends. A missing child sets `at` to null, which ends
  // it early with a null result.
  while (at && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    Transform* child = at->transform.Find(std::string_view(path).substr(start, end - start));
    at = child ? &child->object() : nullptr;
    start = end + 1;
  }
  return at;
}

Object* InstanceBuilder::BuildTemplate(const ObjectTemplate& tmpl, Object* parent) {
  // Stays on the stack only while this template is being built, so BuildInstance can spot a cycle,
  // yet the same template may be used twice side by side.
  building_.push_back(&tmpl);
  Document& doc = NewDocument(tmpl.file);
  Object* root = BuildNode(tmpl.root, doc, parent);
  building_.pop_back();
  // This runs before BuildInstance reads the "name" of the node using the template, so that name
  // has the last word.
  if (root && !(tmpl.root.is_object() && tmpl.root.contains("name"))) root->name = tmpl.ShortName();
  return root;
}

Object* InstanceBuilder::BuildEntry(const Json& node, const std::string& file, const std::vector<std::string>& path,
                                    Object* parent) {
  Document& doc = NewDocument(file);
  // Scopes are held by pointer so that growing the vector does not move them, and are popped from
  // the back by hand because a vector does not promise the order in which it destroys its
  // elements.
  std::vector<std::unique_ptr<ReadContext::Scope>> scopes;
  for (const auto& part : path) scopes.push_back(std::make_unique<ReadContext::Scope>(doc.ctx, part));
  Object* built = BuildNode(node, doc, parent);
  while (!scopes.empty()) scopes.pop_back();  // innermost scope first
  return built;
}

Object* InstanceBuilder::BuildNode(const Json& node, Document& doc, Object* parent) {
  ReadContext& ctx = doc.ctx;
  if (!node.is_object()) {
    ctx.Error("expected an object description, got " + JsonTypeName(node));
    return nullptr;
  }
  // Levels 0 to 63 are built and the next is refused. An instance node uses two levels, one for
  // itself and one for the root of its template, since both pass through here.
  if (depth_ >= kMaxDepth) {
    ctx.Error("objects nested more than " + std::to_string(kMaxDepth) + " deep; the deeper ones are left out");
    return nullptr;
  }
  // Restores the depth on each way out, including the early return for instances just below.
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(d) { ++depth; }
    ~Deeper() { --depth; }
  } deeper(depth_);
  if (node.contains("template")) return BuildInstance(node, doc, parent);
  CheckKeys(node, ctx, false);
  std::string name = "Object";
  if (auto it = node.find("name"); it != node.end()) {
    ReadContext::Scope s(ctx, "name");
    FieldCodec<std::string>::Read(*it, name, ctx);
  }
  Object& object = runtime_.CreateObject(name, parent);
  // The first object made for a document becomes its root. It is set before the children are
  // built, otherwise a child would claim the place.
  if (!doc.root) doc.root = &object;
  ApplyObjectKeys(node, ctx, object);
  AddComponents(node, doc, object);
  AddChildren(node, doc, object);
  return &object;
}

// Builds the template in a document of its own, then applies this node's keys on top. Those keys
// are read with the outer document's context, so object paths written here start at the outer
// root, not at the template's.
Object* InstanceBuilder::BuildInstance(const Json& node, Document& doc, Object* parent) {
  ReadContext& ctx = doc.ctx;
  const ObjectTemplate* tmpl = nullptr;
  {
    ReadContext::Scope s(ctx, "template");
    const Json& value = node["template"];
    if (!value.is_string()) {
      ctx.Error("expected a template name, got " + JsonTypeName(value));
      return nullptr;
    }
    std::string name = value.get<std::string>();
    // Prefilled for the case where there is no library to supply a reason.
    std::string why = "no template \"" + name + "\"";
    tmpl = library_ ? library_->Find(name, &why) : nullptr;
    if (!tmpl) {
      ctx.Error(why);
      return nullptr;
    }
    // If A contains B and B contains A, building_ holds A and B when A comes up again, and the
    // message reads "A > B > A". Without this check the recursion would go on creating objects
    // down to the depth limit.
    if (std::find(building_.begin(), building_.end(), tmpl) != building_.end()) {
      std::string chain;
      for (const ObjectTemplate* t : building_) chain += t->name + " > ";
      ctx.Error("template \"" + name + "\" contains itself (" + chain + name + ")");
      return nullptr;
    }
  }
  CheckKeys(node, ctx, true);
  Object* object = BuildTemplate(*tmpl, parent);
  if (!object) return nullptr;
  // Still null only when this node is the outermost one of its document, because BuildTemplate set
  // the root of a different document.
  if (!doc.root) doc.root = object;
  if (auto it = node.find("name"); it != node.end()) {
    ReadContext::Scope s(ctx, "name");
    FieldCodec<std::string>::Read(*it, object->name, ctx);
  }
  ApplyObjectKeys(node, ctx, *object);
  AddComponents(node, doc, *object);
  AddChildren(node, doc, *object);
  // Overrides come last so that they can also reach components and children this node has just
  // added.
  if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*it, doc, *object);
  return object;
}

// Changes only what the node mentions. For an instance, the template's layer, active state and
// placement survive where the key is absent or its value is refused.
void InstanceBuilder::ApplyObjectKeys(const Json& node, ReadContext& ctx, Object& object) {
  if (auto it = node.find("layer"); it != node.end()) {
    ReadContext::Scope s(ctx, "layer");
    int layer = object.GetLayer();
    size_t before = ctx.ErrorCount();
    FieldCodec<int>::Read(*it, layer, ctx);
    if (ctx.ErrorCount() == before) {
      // 31 is accepted; 32 or -1 is reported and the object keeps its current layer.
      if (layer < 0 || layer > 31)
        ctx.Error("layers are numbers from 0 to 31, got " + std::to_string(layer));
      else
        object.SetLayer(layer);
    }
  }
  if (auto it = node.find("active"); it != node.end()) {
    ReadContext::Scope s(ctx, "active");
    bool active = object.IsActiveSelf();
    size_t before = ctx.ErrorCount();
    FieldCodec<bool>::Read(*it, active, ctx);
    if (ctx.ErrorCount() == before) object.SetActive(active);
  }
  if (auto it = node.find("position"); it != node.end()) {
    ReadContext::Scope s(ctx, "position");
    if (auto p = ReadPlacement(*it, ctx, false)) object.transform.SetLocalPosition(*p);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    ReadContext::Scope s(ctx, "rotation");
    if (auto r = ReadPlacement(*it, ctx, false)) object.transform.SetLocalRotation(Transform::Euler(*r));
  }
  if (auto it = node.find("scale"); it != node.end()) {
    ReadContext::Scope s(ctx, "scale");
    if (auto scale = ReadPlacement(*it, ctx, true)) object.transform.SetLocalScale(*scale);
  }
}

// Adds a new component for each valid entry without looking for one of the same kind, so changing
// a component that came from a template is the job of "overrides".
void InstanceBuilder::AddComponents(const Json& node, Document& doc, Object& object) {
  auto list = node.find("components");
  if (list == node.end()) return;
  ReadContext& ctx = doc.ctx;
  ReadContext::Scope s(ctx, "components");
  if (!list->is_array()) {
    ctx.Error("expected an array of components, got " + JsonTypeName(*list));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ReadContext::Scope si(ctx, i);
    const Json& entry = (*list)[i];
    if (!entry.is_object()) {
      ctx.Error("expected a component object, got " + JsonTypeName(entry));
      continue;
    }
    const ComponentType* type = ReadKind(entry, ctx);
    if (!type) continue;
    // The component is attached before its fields are read, so a bad field is reported but does
    // not remove the component.
    Component& comp = object.AddComponent(type->create());
    ReadEnabled(entry, ctx, comp);
    ReadFields(entry, type->self ? type->self(&comp) : nullptr, type->fields, ctx, {"component", "enabled"});
  }
}

void InstanceBuilder::AddChildren(const Json& node, Document& doc, Object& object) {
  auto list = node.find("children");
  if (list == node.end()) return;
  ReadContext& ctx = doc.ctx;
  ReadContext::Scope s(ctx, "children");
  if (!list->is_array()) {
    ctx.Error("expected an array of objects, got " + JsonTypeName(*list));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ReadContext::Scope si(ctx, i);
    // A null result needs no handling: the failure has already been reported, and the remaining
    // siblings are still built.
    BuildNode((*list)[i], doc, &object);
  }
}

// Changes components that already exist on the instance or below it, and adds none. A key that
// finds no target is reported and the next one is tried.
void InstanceBuilder::ApplyOverrides(const Json& overrides, Document& doc, Object& instance) {
  ReadContext& ctx = doc.ctx;
  ReadContext::Scope s(ctx, "overrides");
  if (!overrides.is_object()) {
    ctx.Error("expected an object of \"path/Component\": {fields}, got " + JsonTypeName(overrides));
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& key = it.key();
    ReadContext::Scope sk(ctx, JsonFile::EscapeKey(key));
    // The last slash separates the path from the kind: "Body/Hand/Light" gives "Body/Hand" and
    // "Light". A plain "Light" gives an empty path, which means the instance itself.
    auto slash = key.rfind('/');
    std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    std::string type_name = slash == std::string::npos ? key : key.substr(slash + 1);
    Object* target = FindByPath(&instance, path);
    if (!target) {
      ctx.Error("no object \"" + path + "\" in this instance");
      continue;
    }
    const ComponentType* type = ComponentRegistry::Find(type_name);
    if (!type) {
      ctx.Error("unknown component \"" + type_name + "\"");
      continue;
    }
    Component* comp = FindComponent(*target, type);
    if (!comp) {
      ctx.Error((path.empty() ? std::string("the instance") : "object \"" + path + "\"") + " has no " + type_name);
      continue;
    }
    ReadEnabled(*it, ctx, *comp);
    ReadFields(*it, type->self ? type->self(comp) : nullptr, type->fields, ctx, {"enabled"});
  }
}

void InstanceBuilder::Finish() {
  // A fixup can only fail, never add more work, but keep the loop safe if that ever changes.
  std::vector<std::function<void()>> pending;
  // The swap leaves fixups_ empty, so calling Finish again would not run the same fixups twice.
  // They run in the order they were queued.
  pending.swap(fixups_);
  for (auto& fix : pending) fix();
}

}  // namespace tw::engine
