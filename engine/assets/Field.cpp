/*
 * Matches the keys of a JSON object to field descriptors, each of which writes its own member of
 * the owner, and reads colours, layer masks and template names. Problems are reported to the
 * ReadContext and reading goes on with the next key. The readers here write their output only once
 * the whole value is accepted, so a rejected one leaves the member as it was.
 */
#include "engine/assets/Field.h"

#include <cstdio>

namespace tw::engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string RangeText(const FieldRange& range) {
  // A limit this large counts as open and is left out: 0.5 to 1e30 reads "at least 0.5".
  constexpr double kNoLimit = 1e30;
  if (range.max >= kNoLimit) return fmt::format("at least {}", range.min);
  if (range.min <= -kNoLimit) return fmt::format("at most {}", range.max);
  return fmt::format("from {} to {}", range.min, range.max);
}

void FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Alpha starts at 1 and stays so when only three channels are given.
      float c[4] = {1, 1, 1, 1};
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return ctx.Error("bad colour \"" + s + "\"");
        // "#FF8000" gives 1, 128/255 (about 0.5) and 0.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      out = Color(c[0], c[1], c[2], c[3]);
      return;
    }
    return ctx.Error("bad colour \"" + s + "\" (write #RRGGBB or #RRGGBBAA)");
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return ctx.Error("colour channels must be numbers");
      // Array channels are taken as written, neither divided by 255 nor clamped.
      c[i] = v[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return;
  }
  ctx.Error("expected a colour, got " + JsonTypeName(v));
}

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, ReadContext& ctx) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    auto n = v.get<long long>();
    // Negative numbers are let in for their bit pattern: -1 becomes 0xFFFFFFFF, every layer.
    if (n < INT32_MIN || n > 0xFFFFFFFFll) return ctx.Error("layer mask out of range");
    out = LayerMask(static_cast<uint32_t>(n));
    return;
  }
  if (v.is_array()) {
    uint32_t bits = 0;
    for (const auto& layer : v) {
      if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
        return ctx.Error("layers are numbers from 0 to 31");
      // [0, 3] gives 1 | 8 = 9, and an empty list gives no layers.
      bits |= 1u << layer.get<int>();
    }
    out = LayerMask(bits);
    return;
  }
  ctx.Error("expected a layer mask (a number or a list of layers), got " + JsonTypeName(v));
}

void FieldCodec<TemplateRef>::Read(const Json& v, TemplateRef& out, ReadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) return ctx.Error("expected a template name, got " + JsonTypeName(v));
  auto name = v.get<std::string>();
  const ObjectTemplate* t = ctx.find_template ? ctx.find_template(name) : nullptr;
  if (!t) return ctx.Error("no template \"" + name + "\"");
  out.name = name;
  out.tmpl = t;
}

bool ReadFields(const Json& obj, void* owner, const std::vector<std::shared_ptr<const FieldBase>>& fields,
                ReadContext& ctx, std::initializer_list<const char*> skip) {
  if (!obj.is_object()) {
    ctx.Error("expected an object, got " + JsonTypeName(obj));
    return false;
  }
  // The context may already hold errors, so success is judged by the new ones alone.
  size_t before = ctx.ErrorCount();
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    bool skipped = false;
    for (const char* s : skip) skipped = skipped || key == s;
    if (skipped) continue;
    // The last field of a name wins. Length and first letter first: most names differ in them,
    // and this runs for every key of every asset.
    const FieldBase* field = nullptr;
    for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
      const std::string& name = (*f)->name;
      if (name.size() == key.size() && (key.empty() || name[0] == key[0]) && name == key) {
        field = f->get();
        break;
      }
    }
    if (!field) {
      // A known field opens this scope in its own Read; with no field it is opened here, so the
      // error's path includes the key.
      ReadContext::Scope s(ctx, key);
      ctx.Error("unknown field \"" + key + "\"");
      continue;
    }
    if (field->main_thread && ctx.main_thread_fields) {
      // Keeps a pointer into obj, so the caller must hold the parsed tree until the field is read.
      // The error count lets it put later errors back in key order.
      ctx.main_thread_fields->push_back({field, &it.value(), ctx.ErrorCount()});
      continue;
    }
    field->Read(it.value(), owner, ctx);
  }
  // Fields put off for the main thread are not covered by this result.
  return ctx.ErrorCount() == before;
}

bool ReadFieldsOf(const Json& obj, void* owner, const std::vector<std::shared_ptr<const FieldBase>>& fields,
                  ReadContext& ctx) {
  // Skips nothing, so in a nested struct even "kind" must be a declared field.
  return ReadFields(obj, owner, fields, ctx);
}

}  // namespace tw::engine
