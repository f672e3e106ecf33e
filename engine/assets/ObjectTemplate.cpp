/*
 * Takes a template's short name from what follows its last slash.
 */
#include "engine/assets/ObjectTemplate.h"

namespace tw::engine {

std::string ObjectTemplate::ShortName() const {
  auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace tw::engine
