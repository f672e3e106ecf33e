/*
 * Gathers device events into live and pending state as they arrive and publishes a snapshot once
 * per frame, which is what the getters read. HandleEvent translates SDL events into InputEvents;
 * Apply shows each one to the sinks and then folds it in. OnFrameBegin first lets the feeds add
 * their events, then copies the live state out and empties the pending fields. Releases caused by
 * lost focus or an unplugged pad go through Apply as well, so the sinks see them like any other
 * event.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::engine {
namespace {

// SDL numbers mouse buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
int MouseButtonFromSdl(Uint8 b) {
  // Right and middle swap places: SDL's 2 (middle) becomes 2, its 3 (right) becomes 1. Anything
  // past the second side button gives -1, which the caller drops.
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

// Sint16 reaches one step further down than up: 32767 gives exactly 1, while -32768 gives about
// -1.00003, which the clamp brings back to -1.
float AxisFromSdl(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Guards the SDL calls that need video, so that text input and the pointer settings also work as
// plain state without a window.
bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

Input::Input() = default;

Input::~Input() {
  // Controllers are closed while their subsystem is still up, so this comes before the quit.
  // Virtual pads have no controller to close.
  for (auto& pad : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  // SDL counts the starts of a subsystem, so this quit may only balance the one start made by
  // StartGamepads.
  if (gamepads_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Input* Input::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<Input>() : nullptr;
}

// ---- frames ----------------------------------------------------------------------------------

void Input::OnFrameBegin() {
  // Counted up before the feeds run, so a feed is given the number of the frame it is filling. The
  // first call turns -1 into 0.
  ++frame_;
  // While this is set, EventFrame names the current frame. During frame 7's feeding an event is
  // reported to the sinks as frame 7; one applied after publishing is reported as frame 8, the
  // first that can show it.
  publishing_ = true;
  // Must come before the publishing below, or fed events would show one frame late.
  for (auto& feed : feeds_) feed->Feed(*this, frame_);
  keys_.Publish();
  mouse_.Publish();
  pointer_ = live_pointer_;
  pointer_delta_ = pending_delta_;
  pending_delta_ = glm::vec2(0.0f);
  scroll_ = pending_scroll_;
  pending_scroll_ = 0.0f;
  // Keys are handed back only here, so those pressed while a field was closing stay hidden for the
  // rest of that frame.
  keys_taken_ = text_input_;
  // The swap leaves last frame's entries in the pending vector, so the clear that follows is what
  // discards them. Both buffers keep their memory for reuse.
  text_.swap(pending_text_);
  pending_text_.clear();
  commands_.swap(pending_commands_);
  pending_commands_.clear();
  PublishTouches();
  for (auto& pad : pads_) {
    pad.buttons.Publish();
    pad.axes = pad.live_axes;
  }
  // Cleared before the sinks are told, because an event applied from OnFramePublished lands in the
  // pending state of the next frame.
  publishing_ = false;
  for (auto& sink : sinks_) sink->OnFramePublished(frame_);
}

// Gives each live touch one entry with one phase and forgets a touch once its end has been shown.
// The map is sorted by key, so the entries come out in order of touch index.
void Input::PublishTouches() {
  touches_.clear();
  for (auto it = live_touches_.begin(); it != live_touches_.end();) {
    LiveTouch& t = it->second;
    Touch out;
    out.id = it->first;
    out.position = t.position;
    bool remove = false;
    if (t.began) {
      // A finger that lifted before its first frame still shows began, and ended on the next.
      out.phase = TouchPhase::Began;
      // Motion made before the first frame becomes part of the starting position. A finger down at
      // x 10 that moved to 15 is shown as Began at 15, with no Moved frame after it unless it
      // moves again.
      t.began = false;
      t.moved = false;
    } else if (t.ended) {
      out.phase = TouchPhase::Ended;
      out.delta = t.position - t.published;
      remove = true;
    } else if (t.moved) {
      out.phase = TouchPhase::Moved;
      // Measured from what the last frame showed, so several moves add up: shown at x 10, then
      // moved to 14 and 19, gives 9.
      out.delta = t.position - t.published;
      t.moved = false;
    } else {
      out.phase = TouchPhase::Stationary;
    }
    t.published = t.position;
    touches_.push_back(out);
    // erase returns the following element; stepping on from an erased iterator would be undefined.
    it = remove ? live_touches_.erase(it) : std::next(it);
  }
}

// ---- events ----------------------------------------------------------------------------------

void Input::Apply(const InputEvent& e) {
  // Sinks get the event before any check, so they also see events that change nothing, such as a
  // press of a held key.
  for (auto& sink : sinks_) sink->OnInputEvent(e, EventFrame());
  switch (e.kind) {
    case InputEvent::Kind::Key:
      if (e.key == KeyCode::None) break;
      // The bank follows the keys even while text input hides them, so a release during typing is
      // not missed. Repeats stay out, since one arriving after ReleaseAll would press the key
      // again.
      if (!e.repeat) keys_.Set(Index(e.key), e.down);
      // Keys and text share one vector, which keeps a backspace between two letters in its place.
      if (text_input_ && e.down) pending_text_.push_back({std::string(), e.key});
      break;
    case InputEvent::Kind::Text:
      if (text_input_ && !e.text.empty()) pending_text_.push_back({e.text, KeyCode::None});
      break;
    case InputEvent::Kind::Command:
      pending_commands_.push_back(e.text);
      break;
    case InputEvent::Kind::MouseButton:
      // The pointer moves before the button changes, and the way to the click counts as motion of
      // the frame.
      if (e.has_position) MovePointerLive(e.position, nullptr);
      mouse_.Set(Index(e.button), e.down);
      break;
    case InputEvent::Kind::Pointer:
      MovePointerLive(e.position, e.has_delta ? &e.delta : nullptr);
      break;
    case InputEvent::Kind::Scroll:
      pending_scroll_ += e.scroll;
      break;
    case InputEvent::Kind::Touch:
      ApplyTouch(e);
      break;
    case InputEvent::Kind::PadButton:
      // An event for an empty slot brings up a virtual pad. PadButton::None becomes SIZE_MAX in
      // Index, which the bank rejects.
      if (Pad* pad = ConnectPad(e.pad)) pad->buttons.Set(Index(static_cast<int>(e.pad_button)), e.down);
      break;
    case InputEvent::Kind::PadAxis: {
      int a = static_cast<int>(e.pad_axis);
      // The axis is checked here because the array access below does no range check of its own.
      if (a < 0 || a >= kPadAxisCount) break;
      if (Pad* pad = ConnectPad(e.pad)) pad->live_axes[static_cast<size_t>(a)] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    }
  }
}

void Input::MovePointerLive(glm::vec2 position, const glm::vec2* delta) {
  // Without a delta the motion is the change of position: from (100, 50) to (104, 50) adds (4, 0).
  // A given delta is taken as it is, so a locked pointer can report motion while standing still.
  // The old position has to be read before it is overwritten.
  pending_delta_ += delta ? *delta : position - live_pointer_;
  live_pointer_ = position;
}

void Input::ApplyTouch(const InputEvent& e) {
  if (e.touch < 0 || e.touch >= kMaxTouches) return;
  auto it = live_touches_.find(e.touch);
  switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Began for a finger that is already down does not restart it but counts as a move. An index
      // whose touch has ended is free for a new one, even before the end was published.
      if (it == live_touches_.end() || it->second.ended) {
        // A move of a finger we never saw go down starts it, so a clipped replay still plays.
        LiveTouch t;
        t.position = t.published = e.position;
        t.began = true;
        live_touches_[e.touch] = t;
        return;
      }
      // Stays set until the next publish, even if a later event in the same frame brings no
      // further change.
      it->second.moved = it->second.moved || it->second.position != e.position;
      it->second.position = e.position;
      return;
    case TouchPhase::Ended:
      if (it == live_touches_.end()) return;
      it->second.position = e.position;
      // Only marked here; PublishTouches erases the touch after a frame has shown the end.
      it->second.ended = true;
      return;
  }
}

// Goes through Apply instead of clearing the banks, so the next frame shows the releases and the
// sinks hear of them. Gamepads are left as they are.
void Input::ReleaseAll() {
  for (int k = 0; k < kKeyCodeCount; ++k)
    if (keys_.Live(static_cast<size_t>(k))) Apply(InputEvent::KeyEvent(static_cast<KeyCode>(k), false));
  for (int b = 0; b < kMouseButtonCount; ++b)
    if (mouse_.Live(static_cast<size_t>(b))) Apply(InputEvent::Mouse(b, false));
  // Copied out first, so that no loop over live_touches_ is running while Apply works on the
  // touches.
  std::vector<std::pair<int, glm::vec2>> fingers;
  for (const auto& [id, t] : live_touches_)
    if (!t.ended) fingers.emplace_back(id, t.position);
  for (const auto& [id, at] : fingers) Apply(InputEvent::TouchEvent(id, TouchPhase::Ended, at));
  // A finger still resting on the screen is unknown from now on; its next motion gets a new index
  // and starts a new touch.
  finger_index_.clear();
}

// ---- SDL -------------------------------------------------------------------------------------

void Input::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The plain cast relies on KeyCode using SDL's scancode numbers. Scancodes stand for
      // positions on the keyboard, whatever its layout.
      const auto key = static_cast<KeyCode>(ev.key.keysym.scancode);
      // Held keys are state, not a stream of presses; only a text field wants the repeats.
      if (ev.key.repeat) {
        if (text_input_ && ev.type == SDL_KEYDOWN) Apply(InputEvent::KeyRepeat(key));
        return;
      }
      Apply(InputEvent::KeyEvent(key, ev.type == SDL_KEYDOWN));
      return;
    }
    case SDL_TEXTINPUT:
      if (text_input_) Apply(InputEvent::Typed(ev.text.text));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches; SDL's mouse copy of them would press the mouse as well.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      int b = MouseButtonFromSdl(ev.button.button);
      if (b < 0) return;
      Apply(InputEvent::Mouse(b, ev.type == SDL_MOUSEBUTTONDOWN,
                              glm::vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))));
      return;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      glm::vec2 at(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      glm::vec2 rel(static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel));
      // Write the motion only when it differs from the position change (a locked pointer).
      if (rel == at - live_pointer_)
        Apply(InputEvent::PointerTo(at));
      else
        Apply(InputEvent::PointerMotion(at, rel));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      // preciseY carries the fractions of smooth wheels and touchpads. A flipped direction means
      // SDL's sign is reversed, so it is turned back.
      float steps = ev.wheel.preciseY;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps != 0.0f) Apply(InputEvent::ScrollBy(steps));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int index = TouchIndexOf(ev.tfinger.fingerId);
      if (index < 0) return;
      // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1280 wide
      // becomes 640.
      glm::vec2 at(ev.tfinger.x * static_cast<float>(screen_.x), ev.tfinger.y * static_cast<float>(screen_.y));
      TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
      // The SDL id is forgotten at once, but the index stays taken through live_touches_ until the
      // ended frame has been published.
      if (ev.type == SDL_FINGERUP) finger_index_.erase(ev.tfinger.fingerId);
      Apply(InputEvent::TouchEvent(index, phase, at));
      return;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize({ev.window.data1, ev.window.data2});
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event SDL passes a device index; the other controller events carry an
      // instance id.
      OpenController(ev.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(ev.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = PadSlotOfInstance(ev.cbutton.which);
      if (slot < 0 || ev.cbutton.button >= kPadButtonCount) return;
      Apply(InputEvent::Pad(slot, static_cast<PadButton>(ev.cbutton.button), ev.type == SDL_CONTROLLERBUTTONDOWN));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = PadSlotOfInstance(ev.caxis.which);
      if (slot < 0 || ev.caxis.axis >= kPadAxisCount) return;
      Apply(InputEvent::Axis(slot, static_cast<PadAxis>(ev.caxis.axis), AxisFromSdl(ev.caxis.value)));
      return;
    }
    default:
      return;
  }
}

// Maps SDL's arbitrary 64-bit finger ids to small indices, which stay the same while a finger is
// down. A new id is registered on the spot; with all indices taken the result is -1 and the caller
// drops the event.
int Input::TouchIndexOf(int64_t finger_id) {
  auto it = finger_index_.find(finger_id);
  if (it != finger_index_.end()) return it->second;
  // The lowest index free of any finger, including one still showing its ended frame.
  for (int i = 0; i < kMaxTouches; ++i) {
    bool used = live_touches_.count(i) > 0;
    for (const auto& [f, idx] : finger_index_) used = used || idx == i;
    if (!used) {
      finger_index_[finger_id] = i;
      return i;
    }
  }
  return -1;
}

// ---- text input ----------------------------------------------------------------------------------

void Input::StartTextInput() {
  if (text_input_) return;
  text_input_ = true;
  keys_taken_ = true;
  if (VideoRunning()) SDL_StartTextInput();
}

void Input::StopTextInput() {
  if (!text_input_) return;
  text_input_ = false;
  // Drops only what was not yet published: text_ stays readable for the rest of this frame, and
  // keys_taken_ stays set until the next one begins.
  pending_text_.clear();
  if (VideoRunning()) SDL_StopTextInput();
}

// ---- screen and pointer ------------------------------------------------------------------------

void Input::SetScreenSize(glm::ivec2 size) {
  // A size with an empty side is ignored, so fingers keep being scaled by the last usable size.
  if (size.x > 0 && size.y > 0) screen_ = size;
}

void Input::SetPointerLocked(bool locked) {
  // Records what was asked for, even when SDL refuses or video is not running.
  pointer_locked_ = locked;
  if (VideoRunning() && SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
    spdlog::warn("input: cannot {} the pointer: {}", locked ? "lock" : "unlock", SDL_GetError());
}

void Input::SetPointerVisible(bool visible) {
  pointer_visible_ = visible;
  if (VideoRunning()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// ---- gamepads --------------------------------------------------------------------------------

bool Input::StartGamepads() {
  // Starting just once keeps the single quit in the destructor in balance.
  if (gamepads_started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::warn("input: no gamepads: {}", SDL_GetError());
    return false;
  }
  gamepads_started_ = true;
  // Pads already plugged in are announced as added events on the next pump.
  return true;
}

// The per-slot getters go through this, so a bad slot or an unplugged pad reads as up, centred and
// nameless.
const Input::Pad* Input::PadAt(int slot) const {
  if (slot < 0 || slot >= kMaxGamepads) return nullptr;
  const Pad& pad = pads_[static_cast<size_t>(slot)];
  return pad.connected ? &pad : nullptr;
}

// Lets replays and tests drive a pad without hardware: the first event for a free slot connects
// it, with nothing left of an earlier pad. The slot then counts as taken for OpenController too.
Input::Pad* Input::ConnectPad(int slot) {
  if (slot < 0 || slot >= kMaxGamepads) return nullptr;
  Pad& pad = pads_[static_cast<size_t>(slot)];
  if (!pad.connected) {
    pad = Pad{};
    pad.connected = true;
    pad.name = "virtual pad";
  }
  return &pad;
}

int Input::PadSlotOfInstance(int32_t instance_id) const {
  for (int i = 0; i < kMaxGamepads; ++i)
    if (pads_[static_cast<size_t>(i)].connected && pads_[static_cast<size_t>(i)].instance_id == instance_id) return i;
  return -1;
}

void Input::OpenController(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  if (PadSlotOfInstance(SDL_JoystickGetDeviceInstanceID(device_index)) >= 0) return;  // already open
  int slot = -1;
  // Takes the lowest free slot: with pads in 0 and 2, a new one gets 1.
  for (int i = 0; i < kMaxGamepads && slot < 0; ++i)
    if (!pads_[static_cast<size_t>(i)].connected) slot = i;
  if (slot < 0) {
    spdlog::warn("input: more than {} gamepads; the new one is ignored", kMaxGamepads);
    return;
  }
  SDL_GameController* gc = SDL_GameControllerOpen(device_index);
  if (!gc) {
    spdlog::warn("input: cannot open gamepad {}: {}", device_index, SDL_GetError());
    return;
  }
  Pad& pad = pads_[static_cast<size_t>(slot)];
  pad = Pad{};  // nothing of an earlier pad in this slot carries over
  pad.connected = true;
  pad.controller = gc;
  // Device indices shift as pads come and go, so later events are matched by the instance id.
  pad.instance_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  const char* name = SDL_GameControllerName(gc);
  pad.name = name ? name : "gamepad";
  spdlog::info("input: gamepad {} connected: {}", slot, pad.name);
}

void Input::CloseController(int32_t instance_id) {
  int slot = PadSlotOfInstance(instance_id);
  if (slot < 0) return;
  // Has to run while the slot is still connected. Otherwise ConnectPad, called from Apply, would
  // replace the pad with an empty virtual one.
  ReleasePad(slot);
  Pad& pad = pads_[static_cast<size_t>(slot)];
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  spdlog::info("input: gamepad {} disconnected: {}", slot, pad.name);
  pad.controller = nullptr;
  pad.instance_id = -1;
  // From here the getters treat the pad as gone at once, without waiting for the next frame.
  pad.connected = false;
}

void Input::ReleasePad(int slot) {
  Pad& pad = pads_[static_cast<size_t>(slot)];
  for (int b = 0; b < kPadButtonCount; ++b)
    if (pad.buttons.Live(static_cast<size_t>(b))) Apply(InputEvent::Pad(slot, static_cast<PadButton>(b), false));
  // Axes already at rest are skipped, so the sinks get no events without a change.
  for (int a = 0; a < kPadAxisCount; ++a)
    if (pad.live_axes[static_cast<size_t>(a)] != 0.0f) Apply(InputEvent::Axis(slot, static_cast<PadAxis>(a), 0.0f));
}

bool Input::IsPadConnected(int slot) const { return PadAt(slot) != nullptr; }

int Input::PadCount() const {
  int n = 0;
  for (const auto& pad : pads_) n += pad.connected ? 1 : 0;
  return n;
}

std::string Input::PadName(int slot) const {
  const Pad* pad = PadAt(slot);
  return pad ? pad->name : "";
}

bool Input::GetPadButton(int slot, PadButton button) const {
  const Pad* pad = PadAt(slot);
  return pad && pad->buttons.Held(Index(static_cast<int>(button)));
}

bool Input::GetPadButtonDown(int slot, PadButton button) const {
  const Pad* pad = PadAt(slot);
  return pad && pad->buttons.Down(Index(static_cast<int>(button)));
}

bool Input::GetPadButtonUp(int slot, PadButton button) const {
  const Pad* pad = PadAt(slot);
  return pad && pad->buttons.Up(Index(static_cast<int>(button)));
}

bool Input::AnyPadButtonDown(int slot) const {
  const Pad* pad = PadAt(slot);
  return pad && pad->buttons.AnyDown();
}

float Input::GetPadAxis(int slot, PadAxis axis) const {
  const Pad* pad = PadAt(slot);
  int a = static_cast<int>(axis);
  // None is -1 and is caught here along with a missing pad; both read as centred.
  if (!pad || a < 0 || a >= kPadAxisCount) return 0.0f;
  return pad->axes[static_cast<size_t>(a)];
}

}  // namespace tw::engine
