#pragma once
// The player's own keys and pad buttons: one entry per action of the keyboard and gamepad
// controls (walking, looking, the camera turn, use, attack, jump, craft, the item menu, accept,
// cancel, pause, the ten bar keys, the console and the frame-time readout), each with a key and,
// where a pad has one, a pad button. Player 0's controls take them (ApplyToAll), the bar cells,
// the console and the readout ask them by name.
//
// A key is never silently doubled: actions that can be asked at the same moment (both in play,
// both in menus, or one of them always) never share a key. Giving an action a key another
// action holds swaps the two, or is refused when the swap would double a key elsewhere.
//
// The bindings live in the preference file, "key.<action>" and "pad.<action>"; a damaged or
// unknown entry falls back to its default with one log line. Replays record devices, so a
// replay run starts from the defaults (GameRun) and plays the same on every machine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadNames.h"
#include "engine/input/KeyCode.h"

namespace tw::engine {
class Prefs;
}

namespace tw {

class PlayerControls;
class PlayerControlsGamepad;

class Bindings {
 public:
  using KeyCode = engine::KeyCode;
  using PadButton = engine::PadButton;

  // When an action can be asked for. Actions of overlapping moments cannot share a key.
  enum class Moment { Play, Menu, Always };

  struct Action {
    std::string_view name;   // in the preference file and the console ("use")
    std::string_view title;  // in the options ("Use")
    Moment moment;
    KeyCode key;
    PadButton pad;  // None: the pad has none for it (sticks and triggers are not rebound)
  };

  enum class Outcome { Set, Unchanged, Swapped, Refused };
  struct Result {
    Outcome outcome = Outcome::Refused;
    std::string text;  // what the player is told
  };

  static constexpr int kSlotKeys = 10;  // the first ten cells of the bar

  static const std::vector<Action>& Actions();
  static int Find(std::string_view name);  // -1 when no action has the name
  static Bindings& Get();

  KeyCode Key(std::string_view action) const;
  PadButton Pad(std::string_view action) const;
  KeyCode KeyAt(int index) const { return keys_.at(static_cast<size_t>(index)); }
  PadButton PadAt(int index) const { return pads_.at(static_cast<size_t>(index)); }
  // The key of a bar cell by its index (0 to 9), None past the tenth.
  KeyCode SlotKey(int slot_index) const;

  Result SetKey(int index, KeyCode key);
  Result SetPad(int index, PadButton button);
  void ResetToDefaults();
  bool IsDefault() const;

  // "Space" and "Left Shift" as the options show them; pads "pad a".
  static std::string KeyLabel(KeyCode key);
  static std::string PadLabel(PadButton button);
  // "use: Space, pad a"
  std::string Describe(int index) const;
  // The bindings that differ from the defaults ("use F, pad jump b"), or "default keys".
  std::string Changes() const;

  // Reads the preference file's entries over the defaults, logging each one it cannot use.
  void Load(const engine::Prefs& prefs);
  void Save(engine::Prefs& prefs) const;
  // Whether every change is saved in the game's preference store (SaveSystem) from now on.
  void SaveChanges(bool on) { save_changes_ = on; }

  void ApplyTo(PlayerControls& controls) const;
  void ApplyTo(PlayerControlsGamepad& pad) const;
  // Player 0's controls and pad take the bindings; the other players keep their designers' keys.
  void ApplyToAll() const;

  // While the options wait for the new key of an action, nothing else hears the keys and pad.
  bool capturing = false;

 private:
  Bindings();
  // The action other than `self` of an overlapping moment holding that key, or -1.
  int KeyHolder(KeyCode key, int self, Moment moment, int ignore = -1) const;
  int PadHolder(PadButton button, int self, Moment moment, int ignore = -1) const;
  void Changed();

  std::vector<KeyCode> keys_;
  std::vector<PadButton> pads_;
  bool save_changes_ = false;
};

}  // namespace tw
