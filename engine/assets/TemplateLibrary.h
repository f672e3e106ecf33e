#pragma once
// The object templates of a data folder, loaded the first time they are named and kept for the
// life of the runtime. It also reports problems in designer data: each distinct problem is
// logged once, however many instances or scene loads run into it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Service.h"

namespace tw::engine {

class Asset;

class TemplateLibrary : public Service {
 public:
  explicit TemplateLibrary(std::filesystem::path root = DefaultRoot());
  static std::filesystem::path DefaultRoot();  // DataPaths::Templates()
  // The library of the current runtime, or null.
  static TemplateLibrary* Current();

  const std::filesystem::path& Root() const { return root_; }

  // Loads on first use. Null when there is no such template or its file is unusable; `why`
  // then says which (the file's own problem is reported once by the library).
  const ObjectTemplate* Find(const std::string& name, std::string* why = nullptr);
  bool Exists(const std::string& name) const;
  // Every template file under the root, by name, sorted.
  std::vector<std::string> Names() const;
  // A template made in code (tests, tools); replaces one of the same name.
  const ObjectTemplate& Add(const std::string& name, nlohmann::json root, std::string file = "");

  // Content assets by name, for asset fields of components; set by whoever loads content.
  std::function<Asset*(const std::string& name)> find_asset;
  // Points a reader at this library's templates and assets.
  void Configure(ReadContext& ctx);

  // Logs a problem unless the same one was logged before; every problem is kept in Problems().
  void Report(const DataError& error);
  void Report(const std::vector<DataError>& errors);
  const std::vector<DataError>& Problems() const { return problems_; }

  // Template names are paths of plain parts: no "..", no leading '/', no backslashes.
  static bool IsValidName(const std::string& name);

 private:
  struct Entry {
    std::unique_ptr<ObjectTemplate> tmpl;  // null when the file could not be used
    std::string why;
  };
  std::filesystem::path UIRoot() const;
  std::filesystem::path FileOf(const std::string& name) const;

  std::filesystem::path root_;
  std::map<std::string, Entry> templates_;
  std::unordered_set<std::string> reported_;
  std::vector<DataError> problems_;
};

}  // namespace tw::engine
