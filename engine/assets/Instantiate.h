#pragma once
// Creating objects from templates. The whole instance (objects, components, fields, references
// between them) exists before any of its OnCreate runs; the root is returned. Problems in the
// template are logged once each and the rest of the instance is still built; pass `errors` to
// also receive them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ReadContext.h"

namespace tw::engine {

class Object;
struct TemplateRef;

// At a world position and rotation; the template's scale is kept.
Object* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                    std::vector<DataError>* errors = nullptr);
// Under a parent (or at the root), placed by the template's own transform relative to it.
Object* Instantiate(const ObjectTemplate& tmpl, Object* parent = nullptr, std::vector<DataError>* errors = nullptr);

// Through a template field; null (and nothing logged) when the field is empty.
Object* Instantiate(const TemplateRef& ref, const glm::vec3& position, const glm::quat& rotation);
Object* Instantiate(const TemplateRef& ref, Object* parent = nullptr);

// By name from the current runtime's TemplateLibrary; null and logged when there is no such template.
Object* Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation);
Object* Instantiate(const std::string& name, Object* parent = nullptr);

// Builds the template out of sight (under an inactive holder, so no hook of it runs), removes
// it again and returns its problems: for tools that check designer data.
std::vector<DataError> CheckTemplate(const ObjectTemplate& tmpl);

}  // namespace tw::engine
