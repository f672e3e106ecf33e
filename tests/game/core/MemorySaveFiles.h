#pragma once
// Save files kept in memory, installed for the life of the object, counting what the save data
// asks of them.
#include <map>
#include <memory>
#include <string>

#include "game/core/PlayerData.h"
#include "game/core/SaveFiles.h"

namespace tw::test {

class MemorySaveFiles : public SaveFiles {
 public:
  MemorySaveFiles() { Install(this); }
  ~MemorySaveFiles() override { Install(nullptr); }

  std::unique_ptr<PlayerData> LoadFile(const std::string& filename) override {
    ++loads;
    auto it = files.find(filename);
    return it == files.end() ? nullptr : std::make_unique<PlayerData>(it->second);
  }
  bool SaveFile(const std::string& filename, const PlayerData& data) override {
    ++saves;
    files.insert_or_assign(filename, data);
    return true;
  }
  void DeleteFile(const std::string& filename) override { files.erase(filename); }
  std::string GetLastSave() override { return last_save; }
  void SetLastSave(const std::string& filename) override { last_save = filename; }

  std::map<std::string, PlayerData> files;
  std::string last_save;
  int loads = 0;
  int saves = 0;
};

}  // namespace tw::test
