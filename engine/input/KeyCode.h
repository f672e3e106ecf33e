#pragma once
// Keyboard keys by position. The values are the USB usage codes SDL uses for its scancodes, so
// a key is the same physical key on every layout (W-A-S-D stays under the left hand on AZERTY).
// Designers and replay files name keys either by the names below ("LeftShift", "UpArrow") or
// by SDL's key names ("Left Shift", "Up"); both spellings read as the same key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

enum class KeyCode : int {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  LeftBracket = 47,
  RightBracket = 48,
  Backslash = 49,
  Semicolon = 51,
  Apostrophe = 52,
  Grave = 53,
  Comma = 54,
  Period = 55,
  Slash = 56,
  CapsLock = 57,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PrintScreen = 70,
  ScrollLock = 71,
  Pause = 72,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  RightArrow = 79,
  LeftArrow = 80,
  DownArrow = 81,
  UpArrow = 82,
  NumLock = 83,
  KeypadDivide = 84,
  KeypadMultiply = 85,
  KeypadMinus = 86,
  KeypadPlus = 87,
  KeypadEnter = 88,
  Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
  KeypadPeriod = 99,
  LeftControl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  LeftGui = 227,
  RightControl = 228,
  RightShift = 229,
  RightAlt = 230,
  RightGui = 231,
};

// One past the largest key value the input state tracks (SDL's scancode count).
inline constexpr int kKeyCodeCount = 512;

// The key named by an engine name or an SDL key name, ignoring case; none when unknown.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The engine name ("LeftShift"); keys outside the named set fall back to SDL's name.
std::string KeyName(KeyCode key);
// SDL's name ("Left Shift"), as replay files write keys.
std::string KeySdlName(KeyCode key);
// Every key that has an engine name, in value order.
const std::vector<KeyCode>& NamedKeys();

}  // namespace tw::engine
