/*
 * Formats problems in designer data and sends each to the caller's list or, without one, to the
 * log.
 */
#include "engine/assets/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tw::engine {

std::string DataError::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  return s + ": " + reason;
}

void ReadContext::Error(const std::string& reason) {
  // Counted even when the error is only logged.
  ++error_count_;
  // ToString leaves out an empty path, so an error at the top is given "/" to stay visible.
  DataError e{file, path_.empty() ? "/" : path_, reason};
  if (errors)
    errors->push_back(std::move(e));
  else
    spdlog::error("{}", e.ToString());
}

void ReadContext::Error(const std::string& sub_path, const std::string& reason) {
  // Extends the path for this one error: at "/components/0", "speed" reports
  // "/components/0/speed".
  Scope s(*this, sub_path);
  Error(reason);
}

std::string JsonTypeName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

}  // namespace tw::engine
