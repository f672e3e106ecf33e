#pragma once
// What a field reader needs besides the JSON value: where it is (for errors), and how to turn
// names into assets, templates, media and objects of the same template.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tw::engine {

class Asset;
class FieldBase;
class Object;
class ObjectTemplate;

// One problem found in designer data: the file, where in it, and why.
struct DataError {
  std::string file;
  std::string path;  // JSON pointer, "/components/0/speed"
  std::string reason;
  std::string ToString() const;
};

class ReadContext {
 public:
  std::string file;
  std::vector<DataError>* errors = nullptr;  // when null, errors are logged

  // Content assets by name; null when none is known.
  std::function<Asset*(const std::string& name)> find_asset;
  // Templates by name (resolved when the field is read; the template may load lazily).
  std::function<const ObjectTemplate*(const std::string& name)> find_template;
  // Objects inside the instance being built, by path from its root ("Body/Hand"; "" the root).
  // References are fixed up after the whole instance exists, so these are deferred.
  std::function<Object*(const std::string& path)> find_object;
  std::vector<std::function<void()>>* fixups = nullptr;

  // A field read off the main thread that must be read on it: left for later, with where its
  // errors go among the others (the count before it), so they keep their order.
  struct MainThreadField {
    const FieldBase* field;
    const nlohmann::json* value;
    size_t errors_before;
  };
  // When set, top-level fields that read on the main thread only are kept here instead.
  std::vector<MainThreadField>* main_thread_fields = nullptr;

  void Error(const std::string& reason);
  void Error(const std::string& sub_path, const std::string& reason);
  size_t ErrorCount() const { return error_count_; }

  // Keeps the JSON path current while descending.
  class Scope {
   public:
    Scope(ReadContext& ctx, const std::string& key) : ctx_(ctx), size_(ctx.path_.size()) {
      ctx.path_ += "/";
      ctx.path_ += key;
    }
    Scope(ReadContext& ctx, size_t index) : Scope(ctx, std::to_string(index)) {}
    ~Scope() { ctx_.path_.resize(size_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
    size_t size_;
  };
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  size_t error_count_ = 0;
};

// Human words for the type of a JSON value in messages.
std::string JsonTypeName(const nlohmann::json& v);

}  // namespace tw::engine
