/*
 * Translates between key values and their spellings, using one table for the engine's names and
 * SDL's lookup for the rest. Reading a name tries the table first and SDL second; KeyName falls
 * back the same way, while KeySdlName goes straight to SDL. The casts between KeyCode and
 * SDL_Scancode hold only because both enums share their numbers, which the asserts test at compile
 * time.
 */
#include "engine/input/KeyCode.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <cctype>

namespace tw::engine {
namespace {

// Mostly the ends of runs that the enum numbers implicitly: A is 4, so Z must land on 29, and F1
// is 58, so F12 must land on 69. An enumerator added or dropped inside such a run shifts its end
// and stops the build.
static_assert(static_cast<int>(KeyCode::A) == SDL_SCANCODE_A);
static_assert(static_cast<int>(KeyCode::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(KeyCode::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(KeyCode::Return) == SDL_SCANCODE_RETURN);
static_assert(static_cast<int>(KeyCode::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(KeyCode::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(KeyCode::UpArrow) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(KeyCode::Keypad0) == SDL_SCANCODE_KP_0);
static_assert(static_cast<int>(KeyCode::KeypadPeriod) == SDL_SCANCODE_KP_PERIOD);
static_assert(static_cast<int>(KeyCode::LeftShift) == SDL_SCANCODE_LSHIFT);
static_assert(static_cast<int>(KeyCode::RightGui) == SDL_SCANCODE_RGUI);
static_assert(kKeyCodeCount == SDL_NUM_SCANCODES);

struct KeyEntry {
  KeyCode key;
  const char* name;
};

// Name and value come from the same token, so renaming an enumerator also changes the spelling
// that KeyFromName accepts.
#define TW_KEY(k) {KeyCode::k, #k}
// Kept in value order because NamedKeys hands out this order. None is an entry too, so the text
// "None" reads as a found key, and callers that need a real key must test for it.
const KeyEntry kKeys[] = {
    TW_KEY(None), TW_KEY(A), TW_KEY(B), TW_KEY(C), TW_KEY(D), TW_KEY(E), TW_KEY(F), TW_KEY(G), TW_KEY(H), TW_KEY(I),
    TW_KEY(J), TW_KEY(K), TW_KEY(L), TW_KEY(M), TW_KEY(N), TW_KEY(O), TW_KEY(P), TW_KEY(Q), TW_KEY(R),
    TW_KEY(S), TW_KEY(T), TW_KEY(U), TW_KEY(V), TW_KEY(W), TW_KEY(X), TW_KEY(Y), TW_KEY(Z),
    TW_KEY(Digit1), TW_KEY(Digit2), TW_KEY(Digit3), TW_KEY(Digit4), TW_KEY(Digit5), TW_KEY(Digit6),
    TW_KEY(Digit7), TW_KEY(Digit8), TW_KEY(Digit9), TW_KEY(Digit0),
    TW_KEY(Return), TW_KEY(Escape), TW_KEY(Backspace), TW_KEY(Tab), TW_KEY(Space), TW_KEY(Minus),
    TW_KEY(Equals), TW_KEY(LeftBracket), TW_KEY(RightBracket), TW_KEY(Backslash), TW_KEY(Semicolon),
    TW_KEY(Apostrophe), TW_KEY(Grave), TW_KEY(Comma), TW_KEY(Period), TW_KEY(Slash), TW_KEY(CapsLock),
    TW_KEY(F1), TW_KEY(F2), TW_KEY(F3), TW_KEY(F4), TW_KEY(F5), TW_KEY(F6), TW_KEY(F7), TW_KEY(F8),
    TW_KEY(F9), TW_KEY(F10), TW_KEY(F11), TW_KEY(F12),
    TW_KEY(PrintScreen), TW_KEY(ScrollLock), TW_KEY(Pause), TW_KEY(Insert), TW_KEY(Home), TW_KEY(PageUp),
    TW_KEY(Delete), TW_KEY(End), TW_KEY(PageDown), TW_KEY(RightArrow), TW_KEY(LeftArrow),
    TW_KEY(DownArrow), TW_KEY(UpArrow), TW_KEY(NumLock), TW_KEY(KeypadDivide), TW_KEY(KeypadMultiply),
    TW_KEY(KeypadMinus), TW_KEY(KeypadPlus), TW_KEY(KeypadEnter), TW_KEY(Keypad1), TW_KEY(Keypad2),
    TW_KEY(Keypad3), TW_KEY(Keypad4), TW_KEY(Keypad5), TW_KEY(Keypad6), TW_KEY(Keypad7), TW_KEY(Keypad8),
    TW_KEY(Keypad9), TW_KEY(Keypad0), TW_KEY(KeypadPeriod),
    TW_KEY(LeftControl), TW_KEY(LeftShift), TW_KEY(LeftAlt), TW_KEY(LeftGui), TW_KEY(RightControl),
    TW_KEY(RightShift), TW_KEY(RightAlt), TW_KEY(RightGui),
};
#undef TW_KEY

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char can hold for
           // non-ASCII bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const auto& e : kKeys)
    if (SameIgnoringCase(name, e.name)) return e.key;
  // SDL's table is a plain lookup that needs no initialised video.
  std::string copy(name);
  // SDL wants a null-terminated string, which a string_view need not be.
  SDL_Scancode sc = SDL_GetScancodeFromName(copy.c_str());
  if (sc == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  // May be a key without an enumerator, such as "F13"; the enum's underlying type is int, so it
  // can hold the value.
  return static_cast<KeyCode>(sc);
}

std::string KeyName(KeyCode key) {
  for (const auto& e : kKeys)
    if (e.key == key) return e.name;
  return KeySdlName(key);
}

std::string KeySdlName(KeyCode key) {
  // None and values outside SDL's range give an empty string.
  int v = static_cast<int>(key);
  if (v <= 0 || v >= kKeyCodeCount) return "";
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(v));
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<KeyCode>& NamedKeys() {
  static const std::vector<KeyCode> keys = [] {
    std::vector<KeyCode> out;
    for (const auto& e : kKeys) out.push_back(e.key);
    return out;
  }();
  return keys;
}

}  // namespace tw::engine
