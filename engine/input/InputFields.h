#pragma once
// Designer fields of key and gamepad-button type: templates write the names ("LeftShift" or
// SDL's "Left Shift"; "a", "dpup"). Include this wherever such a field is described.
#include "engine/assets/Field.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/KeyCode.h"

namespace tw::engine {

template <>
struct FieldCodec<KeyCode> {
  static void Read(const Json& v, KeyCode& out, ReadContext& ctx) {
    if (!v.is_string()) return ctx.Error("expected a key name such as \"Space\", got " + JsonTypeName(v));
    auto name = v.get<std::string>();
    auto key = KeyFromName(name);
    if (!key) return ctx.Error("unknown key name \"" + name + "\"");
    out = *key;
  }
};

template <>
struct FieldCodec<PadButton> {
  static void Read(const Json& v, PadButton& out, ReadContext& ctx) {
    if (v.is_string() && v.get<std::string>() == "none") {
      out = PadButton::None;
      return;
    }
    if (!v.is_string()) return ctx.Error("expected a gamepad button name such as \"a\", got " + JsonTypeName(v));
    auto name = v.get<std::string>();
    auto button = PadButtonFromName(name);
    if (!button) return ctx.Error("unknown gamepad button \"" + name + "\"");
    out = *button;
  }
};

}  // namespace tw::engine
