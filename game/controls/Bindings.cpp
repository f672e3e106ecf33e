/*
 * Holds the player's keys and pad buttons in two arrays parallel to the kActions table, so one
 * index finds an action's defaults and its current codes. SetKey and SetPad vet a request, let
 * Assign set, swap or refuse it, and call Changed only after a real change. Changed copies the
 * bindings to player 0's controls and, when saving is on, writes them to the preferences. Load
 * ends the same way with saving held off, once doubled entries are undone. Between calls, no two
 * actions of overlapping moments share a code, except that several may have no pad button.
 */
#include "game/controls/Bindings.h"

#include <spdlog/spdlog.h>

#include "engine/core/Object.h"
#include "engine/platform/Prefs.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsGamepad.h"
#include "game/core/SaveSystem.h"

namespace tw {

using engine::KeyCode;
using engine::PadButton;

namespace {

constexpr std::string_view kKeyPrefix = "key.";
constexpr std::string_view kPadPrefix = "pad.";

using M = Bindings::Moment;

// Row order matters: SlotKey counts on from slot_1, so the ten slot rows stay together in order,
// and Load lets the earlier row win a doubled code. The names are also the entries of the
// preference file, so a renamed action loses its saved binding. Defaults must not clash within
// overlapping moments, since ResetToDefaults takes them unchecked; pad A may serve both use and
// accept because one is Play and the other Menu.
const std::vector<Bindings::Action> kActions = {
    {"walk_forward", "Walk forward", M::Play, KeyCode::W, PadButton::None},
    {"walk_back", "Walk back", M::Play, KeyCode::S, PadButton::None},
    {"walk_left", "Walk left", M::Play, KeyCode::A, PadButton::None},
    {"walk_right", "Walk right", M::Play, KeyCode::D, PadButton::None},
    {"look_up", "Look up", M::Play, KeyCode::UpArrow, PadButton::None},
    {"look_down", "Look down", M::Play, KeyCode::DownArrow, PadButton::None},
    {"look_left", "Look left", M::Play, KeyCode::LeftArrow, PadButton::None},
    {"look_right", "Look right", M::Play, KeyCode::RightArrow, PadButton::None},
    {"camera_left", "Turn camera left", M::Play, KeyCode::Q, PadButton::None},
    {"camera_right", "Turn camera right", M::Play, KeyCode::E, PadButton::None},
    {"use", "Use", M::Play, KeyCode::Space, PadButton::A},
    {"attack", "Attack", M::Play, KeyCode::LeftShift, PadButton::X},
    {"jump", "Jump", M::Play, KeyCode::LeftControl, PadButton::RightShoulder},
    {"craft", "Craft", M::Play, KeyCode::C, PadButton::Back},
    {"item_menu", "Item menu", M::Play, KeyCode::RightShift, PadButton::Y},
    {"accept", "Accept", M::Menu, KeyCode::Return, PadButton::A},
    {"cancel", "Cancel", M::Menu, KeyCode::Backspace, PadButton::B},
    {"pause", "Pause", M::Always, KeyCode::Escape, PadButton::Start},
    {"slot_1", "Bar cell 1", M::Play, KeyCode::Digit1, PadButton::None},
    {"slot_2", "Bar cell 2", M::Play, KeyCode::Digit2, PadButton::None},
    {"slot_3", "Bar cell 3", M::Play, KeyCode::Digit3, PadButton::None},
    {"slot_4", "Bar cell 4", M::Play, KeyCode::Digit4, PadButton::None},
    {"slot_5", "Bar cell 5", M::Play, KeyCode::Digit5, PadButton::None},
    {"slot_6", "Bar cell 6", M::Play, KeyCode::Digit6, PadButton::None},
    {"slot_7", "Bar cell 7", M::Play, KeyCode::Digit7, PadButton::None},
    {"slot_8", "Bar cell 8", M::Play, KeyCode::Digit8, PadButton::None},
    {"slot_9", "Bar cell 9", M::Play, KeyCode::Digit9, PadButton::None},
    {"slot_10", "Bar cell 10", M::Play, KeyCode::Digit0, PadButton::None},
    {"console", "Console", M::Always, KeyCode::Grave, PadButton::None},
    {"frame_time", "Frame time", M::Always, KeyCode::F2, PadButton::None},
};

// The d-pad and the sticks move the cursor through menus and slots; the guide button is the
// system's.
bool IsReservedPad(PadButton b) {
  // None counts as reserved, so neither SetPad nor Load can take the button away from an action
  // that has one.
  return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
         b == PadButton::DpadRight || b == PadButton::Guide || b == PadButton::None;
}

std::string Title(int index) { return std::string(kActions[static_cast<size_t>(index)].title); }

}  // namespace

const std::vector<Bindings::Action>& Bindings::Actions() { return kActions; }

int Bindings::Find(std::string_view name) {
  // The match is exact, case included, and the index found is valid for kActions, keys_ and pads_
  // alike.
  for (size_t i = 0; i < kActions.size(); ++i)
    if (kActions[i].name == name) return static_cast<int>(i);
  return -1;
}

Bindings& Bindings::Get() {
  static Bindings bindings;
  return bindings;
}

// Saving is still off here, so building the defaults writes no preferences. This runs while Get()
// initializes its static object, so nothing reached through Changed may call Get() again.
Bindings::Bindings() { ResetToDefaults(); }

void Bindings::ResetToDefaults() {
  keys_.clear();
  pads_.clear();
  for (const Action& a : kActions) {
    keys_.push_back(a.key);
    pads_.push_back(a.pad);
  }
  Changed();
}

bool Bindings::IsDefault() const {
  for (size_t i = 0; i < kActions.size(); ++i)
    if (keys_[i] != kActions[i].key || pads_[i] != kActions[i].pad) return false;
  return true;
}

KeyCode Bindings::Key(std::string_view action) const {
  const int i = Find(action);
  return i < 0 ? KeyCode::None : KeyAt(i);
}

PadButton Bindings::Pad(std::string_view action) const {
  const int i = Find(action);
  return i < 0 ? PadButton::None : PadAt(i);
}

KeyCode Bindings::SlotKey(int slot_index) const {
  if (slot_index < 0 || slot_index >= kSlotKeys) return KeyCode::None;
  // Looked up once, as the table never changes. Cell 9 reads the row nine after slot_1, which is
  // slot_10 with Digit0 by default.
  static const int first = Find("slot_1");
  return KeyAt(first + slot_index);
}

namespace {

// The action other than `self` (and `ignore`) of a moment overlapping `moment` whose code it is.
template <class Code>
int Holder(const std::vector<Code>& codes, Code code, int self, Bindings::Moment moment, int ignore = -1) {
  // Play and Menu do not overlap, so they may share a code; Always overlaps all three moments.
  const auto overlap = [](Bindings::Moment a, Bindings::Moment b) {
    return a == b || a == Bindings::Moment::Always || b == Bindings::Moment::Always;
  };
  for (size_t i = 0; i < kActions.size(); ++i) {
    const int n = static_cast<int>(i);
    // Scanning in table order returns the earliest holder, which Load relies on to tell the
    // earlier of two doubled actions from the later.
    if (n != self && n != ignore && codes[i] == code && overlap(moment, kActions[i].moment)) return n;
  }
  return -1;
}

// Gives the action at `index` the code, swapping with its holder; `what` names a code ("key").
template <class Code, class Label>
Bindings::Result Assign(std::vector<Code>& codes, int index, Code code, Label label, const char* what,
                        bool& changed) {
  using Outcome = Bindings::Outcome;
  const auto i = static_cast<size_t>(index);
  const Bindings::Moment moment = kActions[i].moment;
  const Code old = codes[i];
  // Tested before looking for a holder, so choosing the present code again changes and saves
  // nothing.
  if (code == old) return {Outcome::Unchanged, Title(index) + " is already " + label(code)};
  const int holder = Holder(codes, code, index, moment);
  if (holder < 0) {
    codes[i] = code;
    changed = true;
    return {Outcome::Set, Title(index) + " is now " + label(code)};
  }
  // The swap must not double a code anywhere else: a second holder of the new code, or a holder
  // of the old code beside the action it goes to.
  const auto h = static_cast<size_t>(holder);
  // One code can have two holders when they are Play and Menu. With use and accept both on Return,
  // giving pause Return finds use first and accept second; a swap would free only use, so it is
  // refused.
  const int second = Holder(codes, code, index, moment, holder);
  // The old code is tested against the holder's moment, not this action's. By default, giving use
  // the Start button would send A to pause, which is Always and so clashes with accept's A; the
  // swap is refused.
  const int blocker = Holder(codes, old, holder, kActions[h].moment, index);
  if (second >= 0 || blocker >= 0) {
    const int other = second >= 0 ? second : blocker;
    return {Outcome::Refused, label(code) + " is " + Title(holder) + "'s " + what + " and cannot be swapped: " +
                                  label(second >= 0 ? code : old) + " is also " + Title(other) + "'s"};
  }
  // Both halves are written only after both tests pass, so a refusal leaves the bindings
  // untouched. Giving use the C key by default moves Space to craft.
  codes[h] = old;
  codes[i] = code;
  changed = true;
  return {Outcome::Swapped, Title(index) + " is now " + label(code) + "; " + Title(holder) + " took " + label(old)};
}

}  // namespace

int Bindings::KeyHolder(KeyCode key, int self, Moment moment, int ignore) const {
  return Holder(keys_, key, self, moment, ignore);
}

int Bindings::PadHolder(PadButton button, int self, Moment moment, int ignore) const {
  return Holder(pads_, button, self, moment, ignore);
}

Bindings::Result Bindings::SetKey(int index, KeyCode key) {
  if (index < 0 || index >= static_cast<int>(kActions.size())) return {Outcome::Refused, "There is no such action"};
  if (key == KeyCode::None) return {Outcome::Refused, "That is no key"};
  // Assign raises this only for Set and Swapped; the other outcomes skip the apply and the save.
  bool changed = false;
  Result result = Assign(keys_, index, key, &KeyLabel, "key", changed);
  if (changed) Changed();
  return result;
}

Bindings::Result Bindings::SetPad(int index, PadButton button) {
  if (index < 0 || index >= static_cast<int>(kActions.size())) return {Outcome::Refused, "There is no such action"};
  // An action without a default pad button stays without one, which lets Load, Save and Describe
  // judge by the table's default alone.
  if (kActions[static_cast<size_t>(index)].pad == PadButton::None)
    return {Outcome::Refused, Title(index) + " has no pad button"};
  if (IsReservedPad(button))
    return {Outcome::Refused, button == PadButton::Guide || button == PadButton::None
                                  ? "That button cannot be bound"
                                  : "The d-pad moves through menus and cannot be bound"};
  bool changed = false;
  Result result = Assign(pads_, index, button, &PadLabel, "button", changed);
  if (changed) Changed();
  return result;
}

// This label is for the player. The preference file uses engine::KeyName instead, because Load
// reads names back with engine::KeyFromName.
std::string Bindings::KeyLabel(KeyCode key) { return key == KeyCode::None ? "none" : engine::KeySdlName(key); }

std::string Bindings::PadLabel(PadButton button) {
  return button == PadButton::None ? "none" : "pad " + engine::PadButtonName(button);
}

std::string Bindings::Describe(int index) const {
  // The index is not checked here; callers pass one that Find or the table gave them.
  const auto i = static_cast<size_t>(index);
  std::string text = std::string(kActions[i].name) + ": " + engine::KeyName(keys_[i]);
  if (kActions[i].pad != PadButton::None) text += ", " + PadLabel(pads_[i]);
  return text;
}

std::string Bindings::Changes() const {
  std::string text;
  for (size_t i = 0; i < kActions.size(); ++i) {
    // An action with both codes changed adds two parts, the key first, as in "use F, pad use b".
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (keys_[i] != kActions[i].key) add(std::string(kActions[i].name) + " " + engine::KeyName(keys_[i]));
    if (pads_[i] != kActions[i].pad) add("pad " + std::string(kActions[i].name) + " " + engine::PadButtonName(pads_[i]));
  }
  return text.empty() ? "default keys" : text;
}

void Bindings::Load(const engine::Prefs& prefs) {
  const bool save = save_changes_;
  save_changes_ = false;  // nothing is written while the file is read
  std::vector<KeyCode> keys;
  std::vector<PadButton> pads;
  // Starting from the table's defaults makes a missing entry mean the default, which is what Save
  // expresses by leaving it out.
  for (const Action& a : kActions) {
    keys.push_back(a.key);
    pads.push_back(a.pad);
  }
  for (const std::string& entry : prefs.Keys()) {
    const bool is_key = entry.starts_with(kKeyPrefix);
    // Other settings share the preference file, so entries with neither prefix are passed over
    // without a warning.
    if (!is_key && !entry.starts_with(kPadPrefix)) continue;
    const std::string_view name = std::string_view(entry).substr(is_key ? kKeyPrefix.size() : kPadPrefix.size());
    const int index = Find(name);
    // A pad entry for an action with no default button is rejected just as SetPad would refuse it.
    if (index < 0 || (!is_key && kActions[static_cast<size_t>(index)].pad == PadButton::None)) {
      spdlog::warn("preferences: \"{}\" binds nothing the game has; ignored", entry);
      continue;
    }
    const auto i = static_cast<size_t>(index);
    const std::string value = prefs.GetString(entry, "\x01");
    if (is_key) {
      const auto key = engine::KeyFromName(value);
      // A bad value leaves the default already in the array, so one damaged entry does not cost
      // the player the others.
      if (key && *key != KeyCode::None) keys[i] = *key;
      else
        spdlog::warn("preferences: \"{}\" is no key; {} keeps {}", entry, name, engine::KeyName(kActions[i].key));
    } else {
      const auto button = engine::PadButtonFromName(value);
      if (button && !IsReservedPad(*button)) pads[i] = *button;
      else
        spdlog::warn("preferences: \"{}\" is no pad button that can be bound; {} keeps {}", entry, name,
                     engine::PadButtonName(kActions[i].pad));
    }
  }
  // A hand-edited file may double a key: the later action of the table goes back to its default,
  // and when even that doubles one, every binding does.
  keys_ = keys;
  // Both members must be filled before the check below, because KeyHolder and PadHolder search
  // them and not the local arrays.
  pads_ = pads;
  bool broken = false;
  for (size_t i = 0; i < kActions.size() && !broken; ++i) {
    const int n = static_cast<int>(i);
    const Moment moment = kActions[i].moment;
    // Only a holder earlier in the table makes this action give way. If the file puts attack on
    // Space, use keeps Space and attack returns to LeftShift.
    if (int holder = KeyHolder(keys_[i], n, moment); holder >= 0 && holder < n) {
      spdlog::warn("preferences: \"key.{}\" doubles {}'s {}; {} keeps {}", kActions[i].name,
                   kActions[static_cast<size_t>(holder)].name, engine::KeyName(keys_[i]), kActions[i].name,
                   engine::KeyName(kActions[i].key));
      keys_[i] = kActions[i].key;
      // The default may itself be taken, now by any row. If the file also puts jump on LeftShift,
      // attack's return clashes with it and all the bindings are reset.
      broken = KeyHolder(keys_[i], n, moment) >= 0;
    }
    // Actions without a pad button all hold None, which would otherwise count as doubled.
    if (pads_[i] == PadButton::None) continue;
    if (int holder = PadHolder(pads_[i], n, moment); holder >= 0 && holder < n) {
      spdlog::warn("preferences: \"pad.{}\" doubles {}'s {}; {} keeps {}", kActions[i].name,
                   kActions[static_cast<size_t>(holder)].name, engine::PadButtonName(pads_[i]), kActions[i].name,
                   engine::PadButtonName(kActions[i].pad));
      pads_[i] = kActions[i].pad;
      // Keeps a clash already found among the keys, which a plain assignment would lose.
      broken = broken || PadHolder(pads_[i], n, moment) >= 0;
    }
  }
  // Either branch ends in Changed exactly once, since ResetToDefaults calls it itself.
  if (broken) {
    spdlog::warn("preferences: the key bindings double each other; every action keeps its default");
    ResetToDefaults();
  } else {
    Changed();
  }
  // Restored only after Changed has run, so loading never writes the file, not even to remove
  // entries it rejected.
  save_changes_ = save;
}

void Bindings::Save(engine::Prefs& prefs) const {
  // Only what differs from the defaults is written, so a later version's defaults reach every
  // action the player left alone; each write is the whole file, so unchanged entries are skipped.
  auto put = [&prefs](const std::string& entry, const std::string& value, bool is_default) {
    // A binding back at its default must lose its old entry, or the next Load would bring the old
    // choice back.
    if (is_default) {
      if (prefs.Has(entry)) prefs.Delete(entry);
    } else if (prefs.GetString(entry, "") != value) {
      prefs.SetString(entry, value);
    }
  };
  for (size_t i = 0; i < kActions.size(); ++i) {
    const std::string name(kActions[i].name);
    put(std::string(kKeyPrefix) + name, engine::KeyName(keys_[i]), keys_[i] == kActions[i].key);
    // Actions without a pad button get no pad entry, as Load would only warn about it.
    if (kActions[i].pad != PadButton::None)
      put(std::string(kPadPrefix) + name, engine::PadButtonName(pads_[i]), pads_[i] == kActions[i].pad);
  }
}

void Bindings::Changed() {
  // The controls are updated first and whether or not saving is on, so a change takes effect at
  // once even when it is not kept.
  ApplyToAll();
  if (save_changes_) Save(SaveSystem::Preferences());
}

// The names must match the table exactly: Key answers None for an unknown one, leaving that
// control without a key and no message. Accept and cancel each feed two fields, so panels and
// menus stay in step. The slot, console and frame_time keys are not copied here.
void Bindings::ApplyTo(PlayerControls& c) const {
  c.walk_forward_key = Key("walk_forward");
  c.walk_back_key = Key("walk_back");
  c.walk_left_key = Key("walk_left");
  c.walk_right_key = Key("walk_right");
  c.look_up_key = Key("look_up");
  c.look_down_key = Key("look_down");
  c.look_left_key = Key("look_left");
  c.look_right_key = Key("look_right");
  c.cam_rotate_left = Key("camera_left");
  c.cam_rotate_right = Key("camera_right");
  c.action_key = Key("use");
  c.attack_key = Key("attack");
  c.jump_key = Key("jump");
  c.craft_key = Key("craft");
  c.ui_use = Key("item_menu");
  c.ui_select = c.menu_accept = Key("accept");
  c.ui_cancel = c.menu_cancel = Key("cancel");
  c.menu_pause = Key("pause");
}

// These are the eight actions that have a default button in the table; a further one needs its
// line here to reach the pad.
void Bindings::ApplyTo(PlayerControlsGamepad& p) const {
  p.action_button = Pad("use");
  p.attack_button = Pad("attack");
  p.jump_button = Pad("jump");
  p.craft_button = Pad("craft");
  p.use_button = Pad("item_menu");
  p.accept_button = Pad("accept");
  p.cancel_button = Pad("cancel");
  p.pause_button = Pad("pause");
}

void Bindings::ApplyToAll() const {
  for (PlayerControls* c : PlayerControls::GetAll()) {
    // The pad is looked up on the same object as the controls, so skipping another player's
    // controls leaves that player's pad alone too.
    if (c->player_id != 0) continue;
    ApplyTo(*c);
    if (auto* pad = c->object().GetComponent<PlayerControlsGamepad>()) ApplyTo(*pad);
  }
}

}  // namespace tw
