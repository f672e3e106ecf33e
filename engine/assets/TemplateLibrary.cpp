/*
 * Finds templates by name, loads each from its file on first use and keeps the outcome. Find
 * caches failures as well as successes, and Add puts a template in the same map without a file.
 * Exists and Names look at both the map and the disk. Problems go through Report, which keeps and
 * logs each distinct text once.
 */
#include "engine/assets/TemplateLibrary.h"

#include <algorithm>

#include "engine/assets/DataPaths.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

TemplateLibrary::TemplateLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path TemplateLibrary::DefaultRoot() { return DataPaths::Templates(); }

TemplateLibrary* TemplateLibrary::Current() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<TemplateLibrary>() : nullptr;
}

// Names become file paths, so each part between slashes is checked: "Trees/Oak" passes, while
// "Trees//Oak" and "../Oak" do not.
bool TemplateLibrary::IsValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The bound includes the size itself: in "Trees/Oak" the last part ends at 9, start becomes 10
  // and the loop stops.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Interface layouts live beside the templates, in data/ui, and are named "ui/...".
std::filesystem::path TemplateLibrary::UIRoot() const { return root_.parent_path() / "ui"; }

// Does not check the name; callers run IsValidName first.
std::filesystem::path TemplateLibrary::FileOf(const std::string& name) const {
  // The prefix is removed because UIRoot already ends in that folder: "ui/Menu" is Menu.json
  // there.
  if (name.rfind("ui/", 0) == 0) return (UIRoot() / (name.substr(3) + ".json")).lexically_normal();
  return (root_ / (name + ".json")).lexically_normal();
}

// A name that failed is not tried on disk again; only Add can replace the cached failure.
const ObjectTemplate* TemplateLibrary::Find(const std::string& name, std::string* why) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Entry entry;
    std::error_code ec;
    if (!IsValidName(name)) {
      entry.why = "\"" + name + "\" is not a template name";
    } else if (!std::filesystem::is_regular_file(FileOf(name), ec)) {
      entry.why = "no template \"" + name + "\"";
    } else {
      std::vector<DataError> errors;
      std::string shown = FileOf(name).string();
      if (auto json = JsonFile::Read(FileOf(name), shown, errors)) {
        if (json->is_object()) {
          entry.tmpl = std::make_unique<ObjectTemplate>();
          entry.tmpl->name = name;
          entry.tmpl->file = shown;
          entry.tmpl->root = std::move(*json);
          entry.tmpl->library = this;
        } else {
          errors.push_back({shown, "", "a template is a JSON object, got " + JsonTypeName(*json)});
        }
      }
      // The short reason points to the file; the details go out through Report.
      if (!entry.tmpl) entry.why = "template \"" + name + "\" cannot be used (see " + shown + ")";
      Report(errors);
    }
    // The entry owns its template through a pointer, so the address handed out stays the same as
    // the map grows.
    it = templates_.emplace(name, std::move(entry)).first;
  }
  // On success the caller's string is left untouched.
  if (!it->second.tmpl && why) *why = it->second.why;
  return it->second.tmpl.get();
}

bool TemplateLibrary::Exists(const std::string& name) const {
  // A cached result wins over the disk, so a file that exists but could not be used gives false.
  // Before its first Find, the same file gives true, since nothing is parsed here.
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.tmpl != nullptr;
  std::error_code ec;
  return IsValidName(name) && std::filesystem::is_regular_file(FileOf(name), ec);
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  auto list = [&](const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      // Gives the form Find expects, with forward slashes on every platform: Trees/Oak.json below
      // the folder becomes "Trees/Oak".
      names.push_back(prefix + it->path().lexically_relative(folder).replace_extension().generic_string());
    }
  };
  list(root_, "");
  list(UIRoot(), "ui/");
  // Brings in templates that came from Add and have no file; entries of failed lookups are left
  // out.
  for (const auto& [name, entry] : templates_)
    if (entry.tmpl && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

const ObjectTemplate& TemplateLibrary::Add(const std::string& name, nlohmann::json root, std::string file) {
  // Also picks up the entry of an earlier failed lookup, whose reason is cleared below.
  auto& entry = templates_[name];
  // Updated in place, so references to the old version see the new one.
  if (!entry.tmpl) entry.tmpl = std::make_unique<ObjectTemplate>();
  entry.tmpl->name = name;
  entry.tmpl->file = file.empty() ? "template " + name : std::move(file);
  entry.tmpl->root = std::move(root);
  entry.tmpl->library = this;
  entry.why.clear();
  return *entry.tmpl;
}

void TemplateLibrary::Configure(ReadContext& ctx) {
  ctx.find_asset = find_asset;
  // Captures this library, so the context must not resolve templates after it is gone. A failed
  // lookup gives only null, without the reason.
  ctx.find_template = [this](const std::string& name) { return Find(name); };
}

void TemplateLibrary::Report(const DataError& error) {
  std::string text = error.ToString();
  // The key is the whole message, so the same reason at another path still counts as new.
  if (!reported_.insert(text).second) return;
  problems_.push_back(error);
  spdlog::error("{}", text);
}

void TemplateLibrary::Report(const std::vector<DataError>& errors) {
  for (const auto& e : errors) Report(e);
}

}  // namespace tw::engine
