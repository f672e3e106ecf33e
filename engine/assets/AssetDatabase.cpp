#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

#include "engine/assets/Field.h"

namespace tw::engine {

namespace {

// Content files are small; anything bigger is a mistake, not content.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open";
    return false;
  }
  auto end = in.tellg();
  if (end < 0) {
    error = "cannot read";
    return false;
  }
  auto size = static_cast<std::uintmax_t>(end);
  if (size > kMaxFileBytes) {
    error = "file of " + std::to_string(size) + " bytes is too large for a content asset";
    return false;
  }
  text.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    error = "read failed";
    return false;
  }
  return true;
}

// "line 3, column 7" from the byte offset nlohmann reports.
std::string Where(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Runs fn(0..count-1) on up to eight threads; small jobs stay on this one.
void ParallelFor(size_t count, const std::function<void(size_t)>& fn) {
  constexpr size_t kPerThread = 64;
  size_t threads = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, count / kPerThread});
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) fn(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) fn(i);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

// Runs fn(0..count-1) on up to eight workers, in rising order, while the caller takes each
// result in order as soon as it is done (WaitFor); small jobs run at once on this thread.
class Ahead {
 public:
  Ahead(size_t count, std::function<void(size_t)> fn) : fn_(std::move(fn)), ready_(count) {
    constexpr size_t kPerThread = 64;
    const size_t threads = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, count / kPerThread});
    if (threads <= 1) {
      for (size_t i = 0; i < count; ++i) fn_(i);
      for (auto& r : ready_) r.store(true, std::memory_order_relaxed);
      return;
    }
    // This thread is the last of them, once it has caught up with the workers.
    for (size_t t = 1; t < threads; ++t)
      pool_.emplace_back([this, count] {
        for (size_t i = next_++; i < count; i = next_++) Run(i);
      });
  }
  // Rather than sleep while the job it needs is under way, the caller does the next one: on a
  // busy machine the worker that has it may not run again for a while.
  void WaitFor(size_t i) {
    while (!ready_[i].load(std::memory_order_acquire)) {
      const size_t j = next_++;
      if (j >= ready_.size()) {
        ready_[i].wait(false, std::memory_order_acquire);
        return;
      }
      Run(j);
    }
  }

 private:
  void Run(size_t i) {
    fn_(i);
    ready_[i].store(true, std::memory_order_release);
    ready_[i].notify_one();
  }

  std::function<void(size_t)> fn_;
  std::vector<std::atomic<bool>> ready_;
  std::atomic<size_t> next_{0};
  std::vector<std::jthread> pool_;  // last: joined before the rest goes
};

}  // namespace

bool AssetDatabase::InFolder(const std::string& relative, const std::string& folder) {
  if (folder.empty()) return true;
  std::string prefix = folder;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (prefix.empty()) return true;
  return relative.size() > prefix.size() && relative.compare(0, prefix.size(), prefix) == 0 &&
         relative[prefix.size()] == '/';
}

void AssetDatabase::Clear() {
  entries_.clear();
  by_name_.clear();
  errors_.clear();
  graveyard_.clear();
}

Asset* AssetDatabase::Find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

void AssetDatabase::LoadFolder(const std::filesystem::path& root) {
  Clear();
  root_ = root;

  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    errors_.push_back({root.generic_string(), "", "no such content folder"});
    return;
  }

  std::vector<std::string> files;
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() != ".json") continue;
    std::error_code file_ec;
    if (!it->is_regular_file(file_ec)) continue;
    files.push_back(p.lexically_relative(root).generic_string());
  }
  if (ec) errors_.push_back({root.generic_string(), "", "cannot list the folder: " + ec.message()});
  std::sort(files.begin(), files.end());

  // Reading and parsing each file depends on nothing else, so it is spread over a few workers;
  // everything after it runs here, in path order.
  struct Parsed {
    Json json;
    std::string error;  // empty when json holds the file
  };
  std::vector<Parsed> parsed(files.size());
  auto parse_one = [&](size_t i) {
    std::string text;
    Parsed& out = parsed[i];
    if (!ReadText(root / files[i], text, out.error)) return;
    try {
      out.json = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
      std::string what = e.what();
      auto colon = what.rfind(": ");
      out.error = "malformed JSON at " + Where(text, e.byte) + ": " +
                  (colon == std::string::npos ? what : what.substr(colon + 2));
    } catch (const Json::exception& e) {
      // A number beyond the range of a double ("1e400") is an out_of_range to the library; on a
      // worker it would end the program.
      std::string what = e.what();
      auto bracket = what.find("] ");
      out.error = "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
    }
  };
  // The workers read and parse ahead while this thread makes the assets, in path order.
  Ahead ahead(files.size(), parse_one);

  struct Pending {
    std::string relative;
    std::string shown;
    Json json;
    std::unique_ptr<Asset> asset;
    bool broken = false;
  };
  std::vector<Pending> pending;
  pending.reserve(files.size());

  // Pass 1: every asset exists and has its name before any field is read.
  std::unordered_map<std::string, std::string> first_file_of;
  first_file_of.reserve(files.size());
  by_name_.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    ahead.WaitFor(i);
    const std::string& relative = files[i];
    std::string shown = (root / relative).generic_string();
    if (!parsed[i].error.empty()) {
      errors_.push_back({shown, "", parsed[i].error});
      continue;
    }
    Json json = std::move(parsed[i].json);
    if (!json.is_object()) {
      errors_.push_back({shown, "/", "expected an object, got " + JsonTypeName(json)});
      continue;
    }
    auto kind_it = json.find("kind");
    if (kind_it == json.end()) {
      errors_.push_back({shown, "/kind", "missing \"kind\""});
      continue;
    }
    if (!kind_it->is_string()) {
      errors_.push_back({shown, "/kind", "expected the name of a content kind, got " + JsonTypeName(*kind_it)});
      continue;
    }
    const std::string kind = kind_it->get<std::string>();
    const AssetType* type = AssetRegistry::Find(kind);
    if (!type) {
      errors_.push_back({shown, "/kind", "unknown kind \"" + kind + "\""});
      continue;
    }
    if (!type->create) {
      errors_.push_back({shown, "/kind", "\"" + kind + "\" is an abstract kind; name one of its concrete kinds"});
      continue;
    }
    std::string name = std::filesystem::path(relative).stem().string();
    auto [seen, inserted] = first_file_of.emplace(name, shown);
    if (!inserted) {
      errors_.push_back({shown, "", "another asset is already named \"" + name + "\" (" + seen->second + ")"});
      continue;
    }
    auto asset = type->create();
    asset->name = name;
    asset->file = shown;
    asset->asset_type = type;
    by_name_[name] = asset.get();
    pending.push_back({relative, std::move(shown), std::move(json), std::move(asset)});
  }

  // Pass 2: fields, with references resolved against everything created above.
  for (auto& p : pending) {
    ReadContext ctx;
    ctx.file = p.shown;
    ctx.errors = &errors_;
    ctx.find_asset = [this](const std::string& n) { return Find(n); };
    ctx.find_template = find_template;
    const AssetType* type = p.asset->asset_type;
    p.broken = !ReadFields(p.json, type->self(p.asset.get()), type->fields, ctx, {"kind"});
  }

  // Many parsed files are freed on workers: ten thousand trees are a good part of a load, while
  // a few hundred cost less than starting a thread on a busy machine.
  constexpr size_t kFreeOnWorkers = 2048;
  if (pending.size() >= kFreeOnWorkers) ParallelFor(pending.size(), [&](size_t i) { Json().swap(pending[i].json); });

  // A broken asset leaves the lookups, but stays alive: others may already point at it.
  for (auto& p : pending) {
    if (p.broken) {
      by_name_.erase(p.asset->name);
      graveyard_.push_back(std::move(p.asset));
    } else {
      entries_.push_back({std::move(p.relative), std::move(p.asset)});
    }
  }
}

}  // namespace tw::engine
