/*
 * Keeps preferences as one JSON object in memory and mirrors it to a file. Construction loads the
 * file through Reload, getters look values up through Find and check their type, and setters go
 * through Set, which rewrites the whole file. Delete and Clear save the same way. values_ stays a
 * JSON object throughout, which the lookups rely on.
 */
#include "engine/platform/Prefs.h"

#include <climits>

#include <spdlog/spdlog.h>

#include "engine/platform/Files.h"
#include "engine/platform/UserPaths.h"

namespace tw::engine {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

std::filesystem::path Prefs::DefaultPath() { return UserConfigDir() / "prefs.json"; }

bool Prefs::Reload() {
  // Emptied first, so each early return below leaves a usable object.
  values_ = nlohmann::json::object();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;

  std::string error;
  std::optional<std::string> text = ReadFile(file_, &error);
  if (!text) {
    spdlog::warn("prefs: {}; starting with no preferences", error);
    return false;
  }
  // With exceptions off, malformed text yields a discarded value that is not an object, so it
  // takes the same path as valid JSON of another kind, such as an array.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) {
    values_ = std::move(parsed);
    return true;
  }
  // Keep the damaged file for whoever wants to look at it; the next save replaces the original.
  std::filesystem::path aside = file_;
  aside += ".bad";
  // If the rename fails, the file stays where it is and the log leaves out the note about the kept
  // copy.
  std::filesystem::rename(file_, aside, ec);
  spdlog::warn("prefs: {} is not a JSON object{}; starting with no preferences", file_.string(),
               ec ? "" : " (kept as " + aside.filename().string() + ")");
  return false;
}

bool Prefs::Save() const {
  std::error_code ec;
  // Passing ec keeps a failure here from throwing; the outcome is judged by the write that
  // follows.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomic(file_, values_.dump(2) + "\n", &error)) {
    spdlog::error("prefs: not saved: {}", error);
    return false;
  }
  return true;
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  for (auto it = values_.begin(); it != values_.end(); ++it) keys.push_back(it.key());
  return keys;
}

const nlohmann::json* Prefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  // The pointer reaches into values_, so it must not be held across a Delete, Clear or Reload.
  return it == values_.end() ? nullptr : &*it;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const nlohmann::json* v = Find(key);
  // A value written as 3.0 is a floating-point number in JSON terms and gives the fallback,
  // although GetFloat accepts a plain 3.
  if (!v || !v->is_number_integer()) return fallback;
  // A hand-edited file may hold a number too large for an int; that is no int.
  auto wide = v->get<long long>();
  if (wide < INT_MIN || wide > INT_MAX) return fallback;
  return static_cast<int>(wide);
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const nlohmann::json* v = Find(key);
  return v && v->is_number() ? v->get<float>() : fallback;
}

bool Prefs::GetBool(std::string_view key, bool fallback) const {
  const nlohmann::json* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Prefs::Set(std::string_view key, nlohmann::json value) {
  values_[std::string(key)] = std::move(value);
  // The result is dropped: after a failed save, which Save logs, the new value still holds in
  // memory.
  Save();
}

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetBool(std::string_view key, bool value) { Set(key, value); }

bool Prefs::Has(std::string_view key) const { return Find(key) != nullptr; }

void Prefs::Delete(std::string_view key) {
  auto it = values_.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void Prefs::Clear() {
  values_ = nlohmann::json::object();
  Save();
}

}  // namespace tw::engine
