/*
 * Checks that names for keys, gamepad buttons and axes turn into codes and back, and that data
 * files can use them. The key tests compare the engine's own names with SDL's, first by a table
 * and then over whole sets of keys. The last test reads a small struct through the field codec,
 * where a bad name becomes an error message and the field keeps its value.
 */
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/GamepadNames.h"
#include "engine/input/InputFields.h"
#include "engine/input/KeyCode.h"

using namespace tw::engine;

namespace {

TEST(KeyNames, EngineAndSdlSpellingsNameTheSameKey) {
  struct Case {
    const char* name;
    // An empty optional means the name is unknown, which differs from KeyCode::None: the name
    // "None" is valid and gives that value.
    std::optional<KeyCode> key;
  };
  const Case cases[] = {
      {"Space", KeyCode::Space},        {"space", KeyCode::Space},         {"LeftShift", KeyCode::LeftShift},
      {"Left Shift", KeyCode::LeftShift}, {"LeftControl", KeyCode::LeftControl}, {"Left Ctrl", KeyCode::LeftControl},
      {"RightShift", KeyCode::RightShift}, {"Return", KeyCode::Return},     {"Backspace", KeyCode::Backspace},
      {"Escape", KeyCode::Escape},      {"UpArrow", KeyCode::UpArrow},     {"Up", KeyCode::UpArrow},
      {"Left", KeyCode::LeftArrow},     {"W", KeyCode::W},                 {"w", KeyCode::W},
      {"Digit1", KeyCode::Digit1},      {"1", KeyCode::Digit1},            {"Keypad 1", KeyCode::Keypad1},
      {"None", KeyCode::None},          {"", std::nullopt},                {"Shift", std::nullopt},
      {"Wq", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(KeyNames, EveryNameReadsBackAsItsKey) {
  for (KeyCode k : NamedKeys()) {
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    // None stands for no key, so SDL has no name that could be read back.
    if (k != KeyCode::None) {
      EXPECT_EQ(KeyFromName(KeySdlName(k)), k) << KeySdlName(k);
    }
  }
  // An engine name that happened to equal another key's SDL name would make replays lie.
  for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    if (name.empty()) continue;
    auto key = KeyFromName(name);
    ASSERT_TRUE(key) << name;
    // Going from SDL's name to a key and back has to give the same text. If the name were taken
    // for another key, that key's SDL name would come back instead.
    EXPECT_EQ(KeySdlName(*key), name) << "scancode " << sc;
  }
}

TEST(GamepadNames, SdlNamesOfButtonsAndAxes) {
  EXPECT_EQ(PadButtonFromName("a"), PadButton::A);
  EXPECT_EQ(PadButtonFromName("A"), PadButton::A);
  EXPECT_EQ(PadButtonFromName("dpup"), PadButton::DpadUp);
  EXPECT_EQ(PadButtonFromName("leftshoulder"), PadButton::LeftShoulder);
  EXPECT_EQ(PadButtonFromName("jump"), std::nullopt);
  EXPECT_EQ(PadButtonName(PadButton::Start), "start");
  EXPECT_EQ(PadAxisFromName("leftx"), PadAxis::LeftX);
  EXPECT_EQ(PadAxisFromName("righttrigger"), PadAxis::TriggerRight);
  // SDL's own lookup skips a leading sign, but here only the name of a whole axis counts.
  EXPECT_EQ(PadAxisFromName("+leftx"), std::nullopt);
  EXPECT_EQ(PadAxisFromName("wheel"), std::nullopt);
  EXPECT_EQ(PadAxisName(PadAxis::RightY), "righty");
}

struct Bindings {
  KeyCode key = KeyCode::Space;
  PadButton button = PadButton::A;
  template <class F>
  static void Describe(F& f) {
    // The codec hands in its own visitor, so this one list ties each JSON name to its member.
    // Field() returns something that can be chained.
    f.Field("key", &Bindings::key).Field("button", &Bindings::button);
  }
};

TEST(InputFields, DesignersNameKeysAndButtons) {
  std::vector<DataError> errors;
  ReadContext ctx;
  ctx.file = "t.json";
  ctx.errors = &errors;
  Bindings b;
  FieldCodec<Bindings>::Read(Json::parse(R"({"key": "Left Shift", "button": "dpdown"})"), b, ctx);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(b.key, KeyCode::LeftShift);
  EXPECT_EQ(b.button, PadButton::DpadDown);

  // Reads into the same struct again, so the values from the first read show whether a failed
  // field was left alone.
  FieldCodec<Bindings>::Read(Json::parse(R"({"key": "Hyper", "button": 3})"), b, ctx);
  ASSERT_EQ(errors.size(), 2u);
  std::vector<std::string> said{errors[0].ToString(), errors[1].ToString()};
  // The order in which the two fields are reported is not part of the check. Sorted, "/button"
  // comes before "/key".
  std::sort(said.begin(), said.end());
  EXPECT_EQ(said[0], "t.json: /button: expected a gamepad button name such as \"a\", got an integer");
  EXPECT_EQ(said[1], "t.json: /key: unknown key name \"Hyper\"");
  EXPECT_EQ(b.key, KeyCode::LeftShift) << "a bad name leaves the binding as it was";
}

}  // namespace
