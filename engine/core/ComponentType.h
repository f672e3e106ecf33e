#pragma once
// The registry of component kinds: the name templates use, the execution order that lets
// managers run before everyone else, a factory, and the designer fields (described by
// engine/assets; opaque here).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tw::engine {

class Component;
class FieldBase;  // engine/assets/Field.h

struct ComponentType {
  std::string name;
  int execution_order = 0;  // lower runs first; equal orders keep creation order
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract kinds
  std::function<void*(Component*)> self;               // the component as its registered class
  std::vector<std::shared_ptr<const FieldBase>> fields;
};

class ComponentRegistry {
 public:
  static ComponentType& Add(std::string name, std::type_index type, int order,
                            std::function<std::unique_ptr<Component>()> create);
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<const ComponentType*> All();
  // Lets a type keep its order even when registered after a subclass or from another library.
  static void SetExecutionOrder(std::type_index type, int order);
};

}  // namespace tw::engine
