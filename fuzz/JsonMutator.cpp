#include "fuzz/JsonMutator.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace tw::fuzz {

namespace {

using Json = nlohmann::json;
using Rng = std::minstd_rand;

// Cutting a string may split a UTF-8 sequence; the broken bytes are replaced, not thrown over.
std::string Dump(const Json& doc) { return doc.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Deeper documents are left to the byte mutations: walking them here could exhaust the stack
// of the mutator itself.
constexpr int kMaxDepth = 200;

bool Collect(Json& v, std::vector<Json*>& out, int depth = 0) {
  if (depth > kMaxDepth) return false;
  out.push_back(&v);
  if (v.is_structured())
    for (auto& child : v)
      if (!Collect(child, out, depth + 1)) return false;
  return true;
}

size_t Pick(Rng& rng, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

// Values that sit on the edges of what loaders expect.
Json Odd(Rng& rng) {
  switch (Pick(rng, 16)) {
    case 0: return nullptr;
    case 1: return true;
    case 2: return 0;
    case 3: return -1;
    case 4: return 2147483648LL;
    case 5: return -9223372036854775807LL - 1;
    case 6: return 18446744073709551615ULL;
    case 7: return 1e300;
    case 8: return -1e-300;
    case 9: return 3.4028235e38;
    case 10: return "";
    case 11: return "../../x";
    case 12: return Json::array();
    case 13: return Json::object();
    case 14: return Json::array({0, 0, 0});
    default: return std::string(1000, 'x');
  }
}

Json Tweak(const Json& v, Rng& rng) {
  if (v.is_number()) {
    double d = v.get<double>();
    switch (Pick(rng, 5)) {
      case 0: return -d;
      case 1: return d * 1000.0;
      case 2: return d + 1.0;
      case 3: return std::abs(d) < 1e18 ? static_cast<long long>(d) - 1 : 0;
      default: return d / 3.0;
    }
  }
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    switch (Pick(rng, 3)) {
      case 0: return s.empty() ? s : s.substr(0, Pick(rng, s.size()));
      case 1: return s + s;
      default: return s.empty() ? s : s + "/" + s;
    }
  }
  if (v.is_boolean()) return !v.get<bool>();
  return Odd(rng);
}

// One change to the document; false when there was nothing to change.
bool Change(Json& doc, Rng& rng) {
  std::vector<Json*> values;
  if (!Collect(doc, values)) return false;
  Json& target = *values[Pick(rng, values.size())];
  switch (Pick(rng, 6)) {
    case 0:
      target = Odd(rng);
      return true;
    case 1:
      target = Tweak(target, rng);
      return true;
    case 2: {  // something from elsewhere in the file: a name, a child, a whole object
      Json copy = *values[Pick(rng, values.size())];
      target = std::move(copy);
      return true;
    }
    case 3:  // one entry fewer
      if (target.is_object() && !target.empty()) {
        auto it = target.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Pick(rng, target.size())));
        target.erase(it);
        return true;
      }
      if (target.is_array() && !target.empty()) {
        target.erase(Pick(rng, target.size()));
        return true;
      }
      return false;
    case 4:  // one entry more
      if (target.is_array() && !target.empty()) {
        Json copy = target[Pick(rng, target.size())];
        target.push_back(std::move(copy));
        return true;
      }
      if (target.is_object()) {
        // A key from elsewhere in the document, with its value or an odd one.
        std::vector<Json*> objects;
        for (Json* v : values)
          if (v->is_object() && !v->empty()) objects.push_back(v);
        if (objects.empty()) return false;
        Json& from = *objects[Pick(rng, objects.size())];
        auto it = from.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Pick(rng, from.size())));
        Json value = Pick(rng, 2) ? it.value() : Odd(rng);
        const std::string key = it.key();
        target[key] = std::move(value);
        return true;
      }
      return false;
    default:  // a different type, same place
      target = target.is_array() ? Json(Dump(target)) : Json::array({target});
      return true;
  }
}

bool Parse(std::string_view text, Json& out) {
  out = Json::parse(text.begin(), text.end(), nullptr, false, /*ignore_comments=*/true);
  return !out.is_discarded();
}

}  // namespace

size_t MutateJson(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  Rng rng(seed);
  // A share of plain byte mutations keeps the parsers and their messages under test.
  if (Pick(rng, 5) == 0) return LLVMFuzzerMutate(data, size, max_size);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string out;
  Json doc;
  if (Parse(text, doc)) {
    if (!Change(doc, rng)) return LLVMFuzzerMutate(data, size, max_size);
    out = Dump(doc);
  } else {
    // Lines of JSON: change one of them.
    std::vector<std::string_view> lines;
    for (size_t pos = 0; pos <= text.size();) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 1;
    }
    const size_t line = Pick(rng, lines.size());
    if (!Parse(lines[line], doc) || !Change(doc, rng)) return LLVMFuzzerMutate(data, size, max_size);
    const std::string changed = Dump(doc);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) out += '\n';
      out += i == line ? std::string_view(changed) : lines[i];
    }
  }
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace tw::fuzz
