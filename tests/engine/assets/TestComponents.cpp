/*
 * Registers the test components and the Seed asset kind, and holds two function-local statics,
 * built on first call, whose contents outlive the runtime that wrote them.
 */
#include "tests/engine/assets/TestComponents.h"

namespace tw::engine::testing {

std::vector<std::pair<std::string, size_t>>& Witness::Log() {
  static std::vector<std::pair<std::string, size_t>> log;
  return log;
}

std::string& SceneSwitcher::ActiveAfterRequest() {
  static std::string name;
  return name;
}

}  // namespace tw::engine::testing

using namespace tw::engine::testing;
TW_REGISTER_COMPONENT(Lamp, 0)
TW_REGISTER_COMPONENT(Gadget, 0)
TW_REGISTER_COMPONENT(Rig, 0)
TW_REGISTER_COMPONENT(Witness, 0)
TW_REGISTER_COMPONENT(SceneSwitcher, 0)
TW_REGISTER_ASSET(Seed)
