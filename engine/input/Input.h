#pragma once
// Device state per frame: keys, mouse buttons, pointer, scroll, touches, gamepads, the screen
// size and the pointer's lock and visibility. The window hands SDL events to HandleEvent;
// tests, tools and replays call Apply (or the shorthands) with the same events, and need no
// window and no SDL video.
//
// What a frame shows is fixed when the frame begins: every event since the previous frame is
// folded in then, so all components of a frame read the same state, and "down this frame" or
// "up this frame" hold for exactly one frame. Frames count from 0, the first frame this service
// sees.
//
// Text input (a console line, a name field) takes the keyboard while it is on: SDL turns key
// presses into text in the keyboard's own layout, the typed text and every key press (the
// keyboard's repeats included) reach TextInput() in the order they came, and for everyone else
// every key reads as up, so typing a "w" never walks. Stopping it hands the keys back from the
// next frame: the key that closed the field does not also act in the game.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Service.h"
#include "engine/input/ButtonBank.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSink.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;
struct _SDL_GameController;

namespace tw::engine {

class Input : public Service {
 public:
  static constexpr int kMouseButtonCount = 5;
  static constexpr int kMaxGamepads = 8;
  static constexpr int kMaxTouches = 16;
  static constexpr glm::ivec2 kVirtualScreen{1280, 720};

  Input();
  ~Input() override;

  // The input service of the current runtime, or none.
  static Input* Find();

  // ---- feeding ----
  void HandleEvent(const SDL_Event& event);
  void Apply(const InputEvent& event);
  void PressKey(KeyCode key) { Apply(InputEvent::KeyEvent(key, true)); }
  void ReleaseKey(KeyCode key) { Apply(InputEvent::KeyEvent(key, false)); }
  void SetMouseButton(int button, bool down) { Apply(InputEvent::Mouse(button, down)); }
  void MovePointer(glm::vec2 position) { Apply(InputEvent::PointerTo(position)); }
  void AddScroll(float steps) { Apply(InputEvent::ScrollBy(steps)); }
  void SetTouch(int finger, TouchPhase phase, glm::vec2 position) {
    Apply(InputEvent::TouchEvent(finger, phase, position));
  }
  void SetPadButton(int slot, PadButton button, bool down) { Apply(InputEvent::Pad(slot, button, down)); }
  void SetPadAxis(int slot, PadAxis axis, float value) { Apply(InputEvent::Axis(slot, axis, value)); }
  void TypeText(std::string utf8) { Apply(InputEvent::Typed(std::move(utf8))); }
  void RunCommand(std::string line) { Apply(InputEvent::Command(std::move(line))); }
  // Lets go of every key, mouse button and finger (the window lost focus).
  void ReleaseAll();

  void AddFeed(std::shared_ptr<InputFeed> feed) { feeds_.push_back(std::move(feed)); }
  void AddSink(std::shared_ptr<InputSink> sink) { sinks_.push_back(std::move(sink)); }

  // Opens SDL's game controller subsystem (with its built-in mapping database); pads that are
  // plugged in now or later arrive as SDL events. False when SDL cannot start it.
  bool StartGamepads();

  // Publishes the state of the next frame; the runtime calls this first thing in a frame.
  void OnFrameBegin() override;
  int64_t Frame() const { return frame_; }

  // ---- keys (all up while text input holds the keyboard) ----
  bool GetKey(KeyCode key) const { return !keys_taken_ && keys_.Held(Index(key)); }
  bool GetKeyDown(KeyCode key) const { return !keys_taken_ && keys_.Down(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return !keys_taken_ && keys_.Up(Index(key)); }
  bool AnyKey() const { return !keys_taken_ && keys_.AnyHeld(); }
  bool AnyKeyDown() const { return !keys_taken_ && keys_.AnyDown(); }

  // ---- text input ----
  // One step of typing: text, or a key pressed (or repeated) while text input was on.
  struct TextEntry {
    std::string text;             // UTF-8; empty for a key
    KeyCode key = KeyCode::None;  // None for text
    friend bool operator==(const TextEntry&, const TextEntry&) = default;
  };
  void StartTextInput();
  void StopTextInput();
  bool IsTextInputActive() const { return text_input_; }
  // What was typed for this frame, in order; empty while text input is off.
  const std::vector<TextEntry>& TextInput() const { return text_; }

  // ---- console command lines (from replays and tests) for this frame, in order ----
  const std::vector<std::string>& Commands() const { return commands_; }

  // ---- mouse and pointer ----
  bool GetMouseButton(int button) const { return mouse_.Held(Index(button)); }
  bool GetMouseButtonDown(int button) const { return mouse_.Down(Index(button)); }
  bool GetMouseButtonUp(int button) const { return mouse_.Up(Index(button)); }
  glm::vec2 PointerPosition() const { return pointer_; }  // window pixels from the top-left
  glm::vec2 PointerDelta() const { return pointer_delta_; }  // motion this frame, y downwards
  float Scroll() const { return scroll_; }  // wheel steps this frame, positive away from the user

  // ---- touches ----
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }

  // ---- screen and pointer ----
  glm::ivec2 ScreenSize() const { return screen_; }
  void SetScreenSize(glm::ivec2 size);
  bool IsPointerLocked() const { return pointer_locked_; }
  void SetPointerLocked(bool locked);  // hides the pointer and reports only its motion
  bool IsPointerVisible() const { return pointer_visible_; }
  void SetPointerVisible(bool visible);

  // ---- gamepads, by slot (0 for the first pad connected) ----
  bool IsPadConnected(int slot) const;
  int PadCount() const;  // connected pads
  std::string PadName(int slot) const;
  bool GetPadButton(int slot, PadButton button) const;
  bool GetPadButtonDown(int slot, PadButton button) const;
  bool GetPadButtonUp(int slot, PadButton button) const;
  bool AnyPadButtonDown(int slot) const;
  float GetPadAxis(int slot, PadAxis axis) const;

 private:
  struct Pad {
    bool connected = false;
    _SDL_GameController* controller = nullptr;
    int32_t instance_id = -1;  // SDL joystick instance; -1 for a pad that only replays or tests feed
    std::string name;
    ButtonBank<kPadButtonCount> buttons;
    std::array<float, kPadAxisCount> live_axes{};
    std::array<float, kPadAxisCount> axes{};
  };
  struct LiveTouch {
    glm::vec2 position{0.0f};
    glm::vec2 published{0.0f};  // position the last frame showed
    bool began = false, moved = false, ended = false;
  };

  static size_t Index(KeyCode key) { return static_cast<size_t>(static_cast<int>(key)); }
  static size_t Index(int i) { return i < 0 ? SIZE_MAX : static_cast<size_t>(i); }
  const Pad* PadAt(int slot) const;
  Pad* ConnectPad(int slot);
  int PadSlotOfInstance(int32_t instance_id) const;
  int TouchIndexOf(int64_t finger_id);
  void OpenController(int device_index);
  void CloseController(int32_t instance_id);
  void ReleasePad(int slot);
  void MovePointerLive(glm::vec2 position, const glm::vec2* delta);
  void ApplyTouch(const InputEvent& e);
  void PublishTouches();
  int64_t EventFrame() const { return publishing_ ? frame_ : frame_ + 1; }

  int64_t frame_ = -1;
  bool publishing_ = false;

  ButtonBank<kKeyCodeCount> keys_;
  ButtonBank<kMouseButtonCount> mouse_;
  glm::vec2 live_pointer_{0.0f}, pending_delta_{0.0f};
  glm::vec2 pointer_{0.0f}, pointer_delta_{0.0f};
  float pending_scroll_ = 0.0f, scroll_ = 0.0f;

  bool text_input_ = false;
  bool keys_taken_ = false;  // published with the frame, but taken at once when text input starts
  std::vector<TextEntry> pending_text_, text_;
  std::vector<std::string> pending_commands_, commands_;

  std::map<int, LiveTouch> live_touches_;
  std::map<int64_t, int> finger_index_;  // SDL finger id to touch index
  std::vector<Touch> touches_;

  std::array<Pad, kMaxGamepads> pads_;
  bool gamepads_started_ = false;

  glm::ivec2 screen_ = kVirtualScreen;
  bool pointer_locked_ = false;
  bool pointer_visible_ = true;

  std::vector<std::shared_ptr<InputFeed>> feeds_;
  std::vector<std::shared_ptr<InputSink>> sinks_;
};

}  // namespace tw::engine
