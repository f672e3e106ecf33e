#pragma once
// The persistent identifier of a world object. Save data keys everything by these strings:
// removed and hidden objects, custom values, records of spawned objects, inventories.
// Designer-placed objects get theirs in the scene tooling before the game ships (GenerateAll);
// objects created during play get one from their spawner right after creation, so only the
// placed ones are in dict_id.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw {

class UniqueID : public engine::Component {
 public:
  static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int kMinLength = 11;
  static constexpr int kMaxLength = 17;  // exclusive
  // Placed objects that start without a uid are reported only this early in the game.
  static constexpr double kWarnWindow = 0.1;

  std::string uid_prefix;
  std::string unique_id;

  // Objects that had their uid when they were created; a later object with the same uid wins.
  static inline std::unordered_map<std::string, UniqueID*> dict_id;

  // A length drawn from [min, max), then that many characters of the alphabet.
  static std::string GenerateUniqueID(int min = kMinLength, int max = kMaxLength);
  void GenerateUID() { unique_id = uid_prefix + GenerateUniqueID(kMinLength, kMaxLength); }
  bool HasUID() const { return !unique_id.empty(); }

  // Through the current save data; the object itself is switched at once.
  void Hide();
  void Show();
  void SetValue(int value);
  int GetValue() const;
  bool HasValue() const;

  static bool HasID(const std::string& id) { return dict_id.contains(id); }
  static engine::Object* GetByID(const std::string& id);

  // Scene tooling: the first holder of a uid keeps it, every other object gets a fresh one.
  static void GenerateAll(const std::vector<UniqueID*>& objs);
  static void ClearAll(const std::vector<UniqueID*>& objs);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("uid_prefix", &UniqueID::uid_prefix).Field("unique_id", &UniqueID::unique_id);
  }

 private:
  std::string registered_;  // the key this component holds in dict_id, if any
};

}  // namespace tw
