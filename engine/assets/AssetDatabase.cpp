#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/Field.h"

namespace tw::engine {

namespace {

// Content files are small; anything bigger is a mistake, not content.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

// Plain calls: for files this small a stream's buffer and seeks cost as much as the reading.
bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    error = "cannot read";
    return false;
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > kMaxFileBytes) {
    ::close(fd);
    error = "file of " + std::to_string(size) + " bytes is too large for a content asset";
    return false;
  }
  text.resize(static_cast<size_t>(size));
  size_t used = 0;
  while (used < text.size()) {
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (used != text.size()) {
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

// Runs first(0..count-1) on up to eight workers, in rising order, while the caller takes each
// result in order as soon as it is done (WaitFor); then, when the caller says (Then), a second
// job over the same range on the same workers and the caller. Small jobs run on this thread.
// One set of workers for both: on a busy machine a thread may wait milliseconds to start, and
// joining is left to the end, when the caller has nothing else to do.
class Ahead {
 public:
  Ahead(size_t count, std::function<void(size_t)> first) : first_(std::move(first)), ready_(count) {
    constexpr size_t kPerThread = 64;
    const size_t threads = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, count / kPerThread});
    if (threads <= 1) {
      for (size_t i = 0; i < count; ++i) first_(i);
      for (auto& r : ready_) r.store(true, std::memory_order_relaxed);
      return;
    }
    // This thread is the last of them, once it has caught up with the workers.
    for (size_t t = 1; t < threads; ++t)
      pool_.emplace_back([this, count] {
        for (size_t i = next_++; i < count; i = next_++) Run(i);
        go_.wait(false, std::memory_order_acquire);
        if (second_) RunSecond();
      });
  }
  ~Ahead() {
    if (!go_.load(std::memory_order_relaxed)) Go(nullptr);
  }
  Ahead(const Ahead&) = delete;
  Ahead& operator=(const Ahead&) = delete;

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
  // After WaitFor of every index; returns when second has run for all of them.
  void Then(const std::function<void(size_t)>& second) {
    if (pool_.empty()) {
      for (size_t i = 0; i < ready_.size(); ++i) second(i);
      return;
    }
    Go(&second);
    RunSecond();
    for (size_t done = done_.load(std::memory_order_acquire); done != ready_.size();
         done = done_.load(std::memory_order_acquire))
      done_.wait(done, std::memory_order_acquire);
  }

 private:
  void Run(size_t i) {
    first_(i);
    ready_[i].store(true, std::memory_order_release);
    ready_[i].notify_one();
  }
  void Go(const std::function<void(size_t)>* second) {
    second_ = second;
    go_.store(true, std::memory_order_release);
    go_.notify_all();
  }
  void RunSecond() {
    const size_t count = ready_.size();
    for (size_t i = next_second_++; i < count; i = next_second_++) {
      (*second_)(i);
      if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done_.notify_one();
    }
  }

  std::function<void(size_t)> first_;
  std::vector<std::atomic<bool>> ready_;
  std::atomic<size_t> next_{0};
  const std::function<void(size_t)>* second_ = nullptr;
  std::atomic<bool> go_{false};
  std::atomic<size_t> next_second_{0};
  std::atomic<size_t> done_{0};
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

  // A listed path is the root's text, a separator and the relative path: cut, not worked out
  // (lexically_relative was a twentieth of this thread's share of a big load). A file named
  // ".json" alone is hidden, not an asset.
  std::vector<std::string> files;
  const std::string& base = root.native();
  const size_t cut = base.size() + (base.empty() || base.back() == '/' ? 0 : 1);
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string& p = it->path().native();
    if (!p.ends_with(".json") || p.size() < 6 || p[p.size() - 6] == '/') continue;
    std::error_code file_ec;
    if (!it->is_regular_file(file_ec)) continue;
    if (p.size() > cut && p.compare(0, base.size(), base) == 0)
      files.push_back(p.substr(cut));
    else
      files.push_back(it->path().lexically_relative(root).generic_string());
  }
  if (ec) errors_.push_back({root.generic_string(), "", "cannot list the folder: " + ec.message()});
  std::sort(files.begin(), files.end());

  // Each file is read, parsed and made into its asset on a worker; this thread names the assets
  // in path order as they come. The fields are read on the workers once every asset has its
  // name, the ones that load media or templates left to this thread.
  struct Loaded {
    std::string shown;
    Json json;
    std::unique_ptr<Asset> asset;  // null when the file makes none
    DataError problem;             // why it makes none (the reason is empty when it does)
    std::vector<DataError> errors;  // from its fields
    std::vector<ReadContext::MainThreadField> later;
    bool broken = false;
  };
  std::vector<Loaded> loaded(files.size());
  auto make_one = [&](size_t i) {
    Loaded& out = loaded[i];
    out.shown = (root / files[i]).generic_string();
    auto fail = [&](const char* path, std::string reason) {
      out.problem = {out.shown, path, std::move(reason)};
      Json().swap(out.json);
    };
    std::string text, error;
    if (!ReadText(root / files[i], text, error)) return fail("", std::move(error));
    try {
      out.json = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
      std::string what = e.what();
      auto colon = what.rfind(": ");
      return fail("", "malformed JSON at " + Where(text, e.byte) + ": " +
                          (colon == std::string::npos ? what : what.substr(colon + 2)));
    } catch (const Json::exception& e) {
      // A number beyond the range of a double ("1e400") is an out_of_range to the library; on a
      // worker it would end the program.
      std::string what = e.what();
      auto bracket = what.find("] ");
      return fail("", "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
    const Json& json = out.json;
    if (!json.is_object()) return fail("/", "expected an object, got " + JsonTypeName(json));
    auto kind_it = json.find("kind");
    if (kind_it == json.end()) return fail("/kind", "missing \"kind\"");
    if (!kind_it->is_string())
      return fail("/kind", "expected the name of a content kind, got " + JsonTypeName(*kind_it));
    const std::string& kind = kind_it->get_ref<const std::string&>();
    const AssetType* type = AssetRegistry::Find(kind);
    if (!type) return fail("/kind", "unknown kind \"" + kind + "\"");
    if (!type->create) return fail("/kind", "\"" + kind + "\" is an abstract kind; name one of its concrete kinds");
    out.asset = type->create();
    out.asset->name = std::filesystem::path(files[i]).stem().string();
    out.asset->file = out.shown;
    out.asset->asset_type = type;
  };
  Ahead ahead(files.size(), make_one);
  // Every asset exists and has its name before any field is read.
  by_name_.reserve(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    ahead.WaitFor(i);
    Loaded& l = loaded[i];
    if (!l.asset) {
      errors_.push_back(std::move(l.problem));
      continue;
    }
    auto [seen, inserted] = by_name_.emplace(l.asset->name, l.asset.get());
    if (!inserted) {
      errors_.push_back({l.shown, "", "another asset is already named \"" + l.asset->name + "\" (" + seen->second->file + ")"});
      l.asset.reset();
    }
  }

  // The fields, with references resolved against every asset named above (the lookups are only
  // read from now on). A parsed file goes once nothing needs it: ten thousand trees freed on one
  // thread are a good part of a load.
  ahead.Then([&](size_t i) {
    Loaded& l = loaded[i];
    if (l.asset) {
      ReadContext ctx;
      ctx.file = l.shown;
      ctx.errors = &l.errors;
      ctx.find_asset = [this](const std::string& n) { return Find(n); };
      ctx.main_thread_fields = &l.later;
      const AssetType* type = l.asset->asset_type;
      l.broken = !ReadFields(l.json, type->self(l.asset.get()), type->fields, ctx, {"kind"});
    }
    if (l.later.empty()) Json().swap(l.json);
  });

  // Here, in path order: the fields left for this thread, and every error in the order of the
  // files and their keys.
  for (Loaded& l : loaded) {
    if (!l.asset) continue;
    auto worker_errors = l.errors.begin();
    if (!l.later.empty()) {
      ReadContext ctx;
      ctx.file = l.shown;
      ctx.errors = &errors_;
      ctx.find_asset = [this](const std::string& n) { return Find(n); };
      ctx.find_template = find_template;
      void* self = l.asset->asset_type->self(l.asset.get());
      for (const auto& f : l.later) {
        auto upto = l.errors.begin() + static_cast<std::ptrdiff_t>(f.errors_before);
        errors_.insert(errors_.end(), std::make_move_iterator(worker_errors), std::make_move_iterator(upto));
        worker_errors = upto;
        f.field->Read(*f.value, self, ctx);
      }
      l.broken = l.broken || ctx.ErrorCount() > 0;
      Json().swap(l.json);
    }
    errors_.insert(errors_.end(), std::make_move_iterator(worker_errors), std::make_move_iterator(l.errors.end()));
  }

  // A broken asset leaves the lookups, but stays alive: others may already point at it.
  entries_.reserve(loaded.size());
  for (size_t i = 0; i < loaded.size(); ++i) {
    Loaded& l = loaded[i];
    if (!l.asset) continue;
    if (l.broken) {
      by_name_.erase(l.asset->name);
      graveyard_.push_back(std::move(l.asset));
    } else {
      entries_.push_back({std::move(files[i]), std::move(l.asset)});
    }
  }
}

}  // namespace tw::engine
