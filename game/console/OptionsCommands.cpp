/*
 * Changes and reports key and pad bindings and the size of the interface. Words are first turned
 * into an action index and a key or button, then Bindings applies the change and supplies the text
 * of the answer. Interface scale is typed as a percentage but stored as a factor.
 */
#include "game/console/OptionsCommands.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/input/GamepadNames.h"
#include "engine/input/KeyCode.h"
#include "game/console/ConsoleArgs.h"
#include "game/controls/Bindings.h"
#include "game/core/GameOptions.h"

namespace tw {

namespace {

// Marks the second word of `bind` as a pad button; without it the word is read as a key name.
constexpr std::string_view kPadPrefix = "pad:";

std::string ActionNames() {
  std::string names;
  for (const Bindings::Action& a : Bindings::Actions()) names += (names.empty() ? "" : ", ") + std::string(a.name);
  return names;
}

// Only the Refused outcome becomes a refusal; other outcomes pass as success with their own text.
ConsoleAnswer Answer(const Bindings::Result& result) {
  if (result.outcome == Bindings::Outcome::Refused) return ConsoleAnswer::Refused(result.text);
  return ConsoleAnswer::Ok(result.text);
}

}  // namespace

ConsoleAnswer OptionsCommands::Bind(const ConsoleArgs& args) {
  const std::string& name = args.Word(0);
  const std::string& what = args.Word(1);
  // A negative index means that no action has this name, and the refusal then lists the valid
  // ones.
  const int index = Bindings::Find(name);
  if (index < 0) return ConsoleAnswer::Refused(fmt::format("there is no action \"{}\" (actions: {})", name, ActionNames()));
  Bindings& bindings = Bindings::Get();
  if (what.starts_with(kPadPrefix)) {
    const auto button = engine::PadButtonFromName(what.substr(kPadPrefix.size()));
    if (!button) return ConsoleAnswer::Refused(fmt::format("there is no pad button \"{}\"", what.substr(kPadPrefix.size())));
    return Answer(bindings.SetPad(index, *button));
  }
  const auto key = engine::KeyFromName(what);
  // KeyCode::None is a value the lookup can yield, so it is turned away here along with unknown
  // names.
  if (!key || *key == engine::KeyCode::None) return ConsoleAnswer::Refused(fmt::format("there is no key \"{}\"", what));
  return Answer(bindings.SetKey(index, *key));
}

ConsoleAnswer OptionsCommands::ListBindings(const ConsoleArgs& args) {
  Bindings& bindings = Bindings::Get();
  if (args.Has(0)) {
    // The only word accepted is "reset"; anything else stops before the bindings are touched.
    if (args.Word(0) != "reset") throw args.Wrong(fmt::format("\"{}\" is not reset", args.Word(0)));
    bindings.ResetToDefaults();
    return ConsoleAnswer::Ok("every action has its default key and pad button again");
  }
  std::string text;
  for (int i = 0; i < static_cast<int>(Bindings::Actions().size()); ++i)
    text += (text.empty() ? "" : "; ") + bindings.Describe(i);
  return ConsoleAnswer::Ok(text);
}

ConsoleAnswer OptionsCommands::UIScale(const ConsoleArgs& args) {
  // The limits are factors, so they are multiplied by 100 to match the typed percentage; 125 is
  // stored as 1.25.
  const float percent = args.Decimal(0, "PERCENT", GameOptions::kMinScale * 100.0f, GameOptions::kMaxScale * 100.0f);
  GameOptions::SetInterfaceScale(percent / 100.0f);
  // The answer reads the stored scale back instead of echoing the input. Rounding matters because
  // a float product just under a whole number would be cut to one percent less.
  return ConsoleAnswer::Ok(
      fmt::format("the interface is at {} %", static_cast<int>(std::lround(GameOptions::InterfaceScale() * 100.0f))));
}

}  // namespace tw
