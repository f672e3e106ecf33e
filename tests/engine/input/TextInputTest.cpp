// Text input and console lines in the input service: while text input is on, typed text and key
// presses reach TextInput() in order and the keys read as up for everyone else; stopping it
// gives them back one frame later. Console lines show on their frame whatever the text input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplayScript.h"

using namespace tw::engine;

namespace {

using Entry = Input::TextEntry;

// An entry is either text with KeyCode::None or a key with an empty string. Comparing whole
// entries therefore checks both the kind and the content.
Entry Text(const char* s) { return {s, KeyCode::None}; }
Entry Key(KeyCode k) { return {std::string(), k}; }

TEST(TextInput, TypedTextAndKeysComeInTheirOrderAndTheKeyboardIsTaken) {
  Input in;
  // W goes down before the field opens and is never released, so the test can watch it vanish
  // during typing and come back afterwards.
  in.PressKey(KeyCode::W);
  in.OnFrameBegin();
  ASSERT_TRUE(in.GetKey(KeyCode::W));

  in.StartTextInput();
  EXPECT_FALSE(in.GetKey(KeyCode::W)) << "taken at once, for the rest of the frame the field opened in";
  in.TypeText("ab");
  in.PressKey(KeyCode::Backspace);
  in.Apply(InputEvent::KeyRepeat(KeyCode::Backspace));
  in.ReleaseKey(KeyCode::Backspace);
  in.TypeText("c");
  in.PressKey(KeyCode::Return);
  in.OnFrameBegin();
  // Six inputs give five entries: each TypeText call stays one entry, the repeat adds a second
  // Backspace, and the release adds nothing.
  const std::vector<Entry> typed = {Text("ab"), Key(KeyCode::Backspace), Key(KeyCode::Backspace), Text("c"),
                                    Key(KeyCode::Return)};
  EXPECT_EQ(in.TextInput(), typed) << "releases are not typing; the repeat is";
  EXPECT_FALSE(in.GetKey(KeyCode::W));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(in.AnyKey());
  EXPECT_FALSE(in.AnyKeyDown());
  in.OnFrameBegin();
  EXPECT_TRUE(in.TextInput().empty()) << "each frame shows its own typing";

  in.PressKey(KeyCode::Escape);
  in.OnFrameBegin();
  // Stopping in the middle of a frame does not hand the keys back yet; the next OnFrameBegin does.
  in.StopTextInput();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape)) << "the key that closed the field does not act in the same frame";
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKey(KeyCode::W)) << "a key held all along reads as held again";
  // Escape was never released, so it reads as held. Its press belonged to the typing frame, so
  // GetKeyDown must stay false, or closing a field would also trigger whatever the game has on
  // Escape.
  EXPECT_TRUE(in.GetKey(KeyCode::Escape));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(in.GetKeyDown(KeyCode::W));

  in.TypeText("x");
  in.PressKey(KeyCode::A);
  in.OnFrameBegin();
  EXPECT_TRUE(in.TextInput().empty()) << "no typing while text input is off";
  EXPECT_TRUE(in.GetKeyDown(KeyCode::A));
}

TEST(TextInput, SdlEventsAsAKeyboardSendsThem) {
  auto key = [](Uint32 type, SDL_Scancode sc, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  };
  auto text = [](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy leaves the last byte alone, so the text always ends in a
    // null, even when s is too long.
    std::strncpy(e.text.text, s, sizeof e.text.text - 1);
    return e;
  };
  Input in;
  in.HandleEvent(text("q"));
  in.HandleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));
  in.OnFrameBegin();
  EXPECT_TRUE(in.TextInput().empty()) << "text and repeats before text input starts are dropped";

  in.StartTextInput();
  in.HandleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_Q, false));
  in.HandleEvent(text("\xc3\xa9"));  // an AZERTY or dead-key "é": the text is what the layout made
  in.HandleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, false));
  in.HandleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));
  in.HandleEvent(key(SDL_KEYUP, SDL_SCANCODE_LEFT, false));
  in.OnFrameBegin();
  // Five events, four entries: the key press and the text it made both appear, the repeat counts
  // as another LeftArrow, and the release is left out.
  const std::vector<Entry> typed = {Key(KeyCode::Q), Text("\xc3\xa9"), Key(KeyCode::LeftArrow), Key(KeyCode::LeftArrow)};
  EXPECT_EQ(in.TextInput(), typed);
}

// What a field does with the keys: opens on the backquote, closes on Escape.
void Field(Input& in) {
  // Must run after OnFrameBegin, when this frame's presses and entries are there to read.
  if (!in.IsTextInputActive() && in.GetKeyDown(KeyCode::Grave)) in.StartTextInput();
  // GetKeyDown reads false for every key while text input is on, so the closing Escape has to be
  // looked for among the entries.
  for (const Entry& e : in.TextInput())
    if (e.key == KeyCode::Escape) in.StopTextInput();
}

// The same Field runs on the live and the replayed input, so text input starts and stops on the
// same frames in both; otherwise the entries could not match.
TEST(TextInput, ARecordingOfTypingReplaysTheTyping) {
  auto key = [](Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  };
  auto text = [](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, s, sizeof e.text.text - 1);
    return e;
  };
  // One inner list per frame. Frame 0 opens the field, so its own backquote text comes too early
  // to count. Frames 1 and 2 type, frame 3 closes with Escape, and in frame 4 the A key must reach
  // the game again.
  const std::vector<std::vector<SDL_Event>> frames = {
      {text("`"), key(SDL_KEYDOWN, SDL_SCANCODE_GRAVE), key(SDL_KEYUP, SDL_SCANCODE_GRAVE)},
      {key(SDL_KEYDOWN, SDL_SCANCODE_W), text("w"), key(SDL_KEYDOWN, SDL_SCANCODE_W, true), text("w")},
      {key(SDL_KEYUP, SDL_SCANCODE_W), key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE)},
      {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), text("x")},
      {text("y"), key(SDL_KEYDOWN, SDL_SCANCODE_A)},
  };
  auto* out = new std::ostringstream;
  // The recorder takes ownership of the stream; out is kept only to read the recording back later
  // and must not be deleted here.
  auto recorder = std::make_shared<ReplayRecorder>(std::unique_ptr<std::ostream>(out));
  Input live;
  live.AddSink(recorder);
  std::vector<std::vector<Entry>> typed;
  std::vector<bool> a_down;
  for (const auto& events : frames) {
    for (const auto& e : events) live.HandleEvent(e);
    live.OnFrameBegin();
    // Copied before Field runs, because Field may start or stop text input and the next frame
    // replaces the entries.
    typed.push_back(live.TextInput());
    a_down.push_back(live.GetKeyDown(KeyCode::A));
    Field(live);
  }
  // Checks the live run first: two runs that both recorded nothing would also compare equal.
  ASSERT_EQ(typed[1], (std::vector<Entry>{Key(KeyCode::W), Text("w"), Key(KeyCode::W), Text("w")}));
  ASSERT_TRUE(a_down.back()) << "the keys are the game's again after Escape";

  std::vector<ReplayError> errors;
  auto player = std::make_shared<ReplayPlayer>(ReplayScript::Parse(out->str(), "typed.jsonl", errors));
  // The message is built only when the check fails, so errors[0] is not touched while the list is
  // empty.
  ASSERT_TRUE(errors.empty()) << errors[0].ToString() << "\n" << out->str();
  Input replayed;
  replayed.AddFeed(player);
  for (size_t f = 0; f < frames.size(); ++f) {
    // No events are handed in here; all input comes from the player, in the same order of frame
    // begin, queries and Field as in the live run.
    replayed.OnFrameBegin();
    EXPECT_EQ(replayed.TextInput(), typed[f]) << "frame " << f << "\n" << out->str();
    EXPECT_EQ(replayed.GetKeyDown(KeyCode::A), a_down[f]) << "frame " << f;
    Field(replayed);
  }
}

TEST(ConsoleLines, ShowOnTheirFrameOnly) {
  Input in;
  in.RunCommand("give bread 3");
  in.RunCommand("where");
  EXPECT_TRUE(in.Commands().empty()) << "nothing shows before the frame begins";
  in.OnFrameBegin();
  EXPECT_EQ(in.Commands(), (std::vector<std::string>{"give bread 3", "where"}));
  in.OnFrameBegin();
  EXPECT_TRUE(in.Commands().empty());
}

}  // namespace
