#pragma once
// The key-value preference store: a small JSON object in the user's config folder.
// Every change is written at once (atomically), so a crash never loses a remembered value.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::engine {

class Prefs {
 public:
  // Reads the file when it exists. A missing file is an empty store; an unreadable or malformed
  // one is logged, kept aside as "<file>.bad" and treated as empty.
  explicit Prefs(std::filesystem::path file = DefaultPath());

  static std::filesystem::path DefaultPath();  // UserConfigDir()/prefs.json

  // Getters give `fallback` when the key is absent or holds another type
  // (an int reads as a float, never the other way round).
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  bool GetBool(std::string_view key, bool fallback = false) const;

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);

  bool Has(std::string_view key) const;
  // Every key in the store, in name order.
  std::vector<std::string> Keys() const;
  void Delete(std::string_view key);
  void Clear();

  // Writes the store; false (and logged) when the file cannot be written.
  bool Save() const;
  // Reads the file again, dropping unsaved values; false when it was malformed.
  bool Reload();

  const std::filesystem::path& Path() const { return file_; }

 private:
  void Set(std::string_view key, nlohmann::json value);
  const nlohmann::json* Find(std::string_view key) const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace tw::engine
