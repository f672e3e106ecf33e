#pragma once
// One object template: the JSON description of an object tree, read once and built into
// objects by Instantiate as often as needed. Templates come from data/templates/ and are named
// by their path below it without ".json" ("House", "Trees/Oak").
//
// An object description:
//   {"name": "Oak", "layer": 9, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1.5,      // rotation: Euler degrees
//    "components": [{"component": "MeshRenderer", "mesh": "cylinder", ...}],
//    "children": [{...inline object...},
//                 {"template": "Leaves", "position": [0, 2, 0],
//                  "overrides": {"MeshRenderer": {...}, "Tuft/MeshRenderer": {...}}}]}
// A description with "template" builds that template and then applies its own name, transform,
// extra components and children, and field overrides keyed by "child/path/ComponentType".
#include <string>

#include <nlohmann/json.hpp>

namespace tw::engine {

class TemplateLibrary;

class ObjectTemplate {
 public:
  std::string name;  // "Trees/Oak"
  std::string file;  // for messages
  nlohmann::json root;
  TemplateLibrary* library = nullptr;  // resolves the templates this one names

  // The last part of the name, which instances are called unless the template names its root.
  std::string ShortName() const;
};

}  // namespace tw::engine
