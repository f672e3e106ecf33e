/*
 * Follows input replays from a single JSON line to a whole session. Lines are parsed into events
 * and written back, scripts are loaded with their errors collected in a list, and a player and a
 * recorder are attached to an Input. The player is a feed that hands over a frame's events when
 * the frame begins, and the recorder is a sink that writes down the events passing through. The
 * central test records a run of SDL events, plays the text into a second Input and compares the
 * two frame by frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayOptions.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplayScript.h"
#include "BuildPaths.h"

using namespace tw::engine;

namespace tw::engine {
// Failures show the event as its replay line.
void PrintTo(const InputEvent& e, std::ostream* os) { *os << WriteReplayLine(0, e); }
}  // namespace tw::engine

namespace {

// Found through TW_SOURCE_DIR, so the tests don't depend on the directory they are started from.
const std::string kReplays = std::string(TW_SOURCE_DIR) + "/tests/replays/";

TEST(ReplayLines, EveryKindOfEventReads) {
  struct Case {
    const char* line;
    int64_t frame;
    InputEvent event;
  };
  // Several cases leave out optional fields: a pad event without "index" means pad 0, a mouse
  // event may come without a position, and a pointer without "dx" and "dy" is a plain move. A
  // "repeat" of false gives the same event as no "repeat" at all.
  const Case cases[] = {
      {R"({"frame": 10, "key": "W", "down": true})", 10, InputEvent::KeyEvent(KeyCode::W, true)},
      {R"({"frame": 1, "key": "Left Shift", "down": false})", 1, InputEvent::KeyEvent(KeyCode::LeftShift, false)},
      {R"({"frame": 12, "mouse": 0, "down": true, "x": 640, "y": 360})", 12, InputEvent::Mouse(0, true, {640, 360})},
      {R"({"frame": 12, "mouse": 2, "down": false})", 12, InputEvent::Mouse(2, false)},
      {R"({"frame": 13, "pointer": {"x": 700, "y": 300}})", 13, InputEvent::PointerTo({700, 300})},
      {R"({"frame": 13, "pointer": {"x": 7, "y": 3, "dx": 1.5, "dy": -2}})", 13,
       InputEvent::PointerMotion({7, 3}, {1.5f, -2})},
      {R"({"frame": 14, "scroll": -1})", 14, InputEvent::ScrollBy(-1)},
      {R"({"frame": 15, "touch": 0, "phase": "began", "x": 100, "y": 600})", 15,
       InputEvent::TouchEvent(0, TouchPhase::Began, {100, 600})},
      {R"({"frame": 15, "touch": 2, "phase": "ended", "x": 1, "y": 2})", 15,
       InputEvent::TouchEvent(2, TouchPhase::Ended, {1, 2})},
      {R"({"frame": 16, "pad": "a", "down": true})", 16, InputEvent::Pad(0, PadButton::A, true)},
      {R"({"frame": 16, "pad": "dpleft", "down": false, "index": 1})", 16, InputEvent::Pad(1, PadButton::DpadLeft, false)},
      {R"({"frame": 17, "pad_axis": "leftx", "value": 0.8})", 17, InputEvent::Axis(0, PadAxis::LeftX, 0.8f)},
      {R"(  {"frame": 0, "pad_axis": "righttrigger", "value": 1, "index": 3}  )", 0,
       InputEvent::Axis(3, PadAxis::TriggerRight, 1.0f)},
      {R"({"frame": 18, "key": "Backspace", "down": true, "repeat": true})", 18, InputEvent::KeyRepeat(KeyCode::Backspace)},
      {R"({"frame": 18, "key": "A", "down": true, "repeat": false})", 18, InputEvent::KeyEvent(KeyCode::A, true)},
      {R"({"frame": 19, "text": "give \"bread\" 3"})", 19, InputEvent::Typed("give \"bread\" 3")},
      {R"({"frame": 19, "text": " "})", 19, InputEvent::Typed(" ")},
      {R"({"frame": 20, "console": "give bread 3"})", 20, InputEvent::Command("give bread 3")},
  };
  for (const auto& c : cases) {
    std::string error;
    auto e = ParseReplayLine(c.line, &error);
    // An assertion, not an expectation, because the result is dereferenced right after it.
    ASSERT_TRUE(e) << c.line << ": " << error;
    EXPECT_EQ(e->frame, c.frame) << c.line;
    EXPECT_EQ(e->event, c.event) << c.line;
  }
}

TEST(ReplayLines, MalformedLinesSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Each line should be refused for the reason beside it. Misspelt fields such as "donw" are
  // errors and not ignored. A field given twice is refused too, even inside "pointer": JSON
  // readers often keep just one of the two values, and the replay would then play something other
  // than what the line says.
  const Case cases[] = {
      {R"({"frame": 1, "key": "W", "down": true)", "not valid JSON"},
      {R"([1, 2])", "expected a JSON object"},
      {R"({"key": "W", "down": true})", "missing \"frame\""},
      {R"({"frame": -1, "key": "W", "down": true})", "\"frame\" must be a whole number from 0"},
      {R"({"frame": 1.5, "key": "W", "down": true})", "\"frame\" must be a whole number from 0"},
      {R"({"frame": "3", "key": "W", "down": true})", "\"frame\" must be a whole number from 0"},
      {R"({"frame": 1})", "no event"},
      {R"({"frame": 1, "key": "W", "scroll": 1, "down": true})", "one event per line"},
      {R"({"frame": 1, "key": "Wq", "down": true})", "unknown key name \"Wq\""},
      {R"({"frame": 1, "key": "W"})", "a key event needs \"down\""},
      {R"({"frame": 1, "key": "W", "down": 1})", "\"down\" must be true or false"},
      {R"({"frame": 1, "key": "W", "donw": true})", "unknown field \"donw\""},
      {R"({"frame": 1, "mouse": 5, "down": true})", "\"mouse\" must be from 0 to 4"},
      {R"({"frame": 1, "mouse": 0, "down": true, "y": 3})", "\"x\" and \"y\" go together"},
      {R"({"frame": 1, "pointer": [700, 300]})", "\"pointer\" must be an object"},
      {R"({"frame": 1, "pointer": {"x": 700}})", "\"x\" and \"y\" go together"},
      {R"({"frame": 1, "pointer": {"x": 7, "y": 3, "z": 0}})", "unknown field \"z\""},
      {R"({"frame": 1, "scroll": "up"})", "\"scroll\" must be a number"},
      {R"({"frame": 1, "touch": 0, "phase": "stationary", "x": 1, "y": 1})", "\"phase\" must be began, moved or ended"},
      {R"({"frame": 1, "touch": 0, "phase": "began"})", "\"touch\" needs \"x\" and \"y\""},
      {R"({"frame": 1, "touch": 99, "phase": "began", "x": 1, "y": 1})", "\"touch\" must be from 0 to 15"},
      {R"({"frame": 1, "pad": "jump", "down": true})", "unknown gamepad button \"jump\""},
      {R"({"frame": 1, "pad": "a", "down": true, "index": 8})", "\"index\" must be from 0 to 7"},
      {R"({"frame": 1, "pad_axis": "leftx", "value": 1.5})", "\"value\" must be from -1 to 1"},
      {R"({"frame": 1, "pad_axis": "leftx"})", "a pad_axis event needs \"value\""},
      {R"({"frame": 1, "pad_axis": "+leftx", "value": 1})", "unknown gamepad axis \"+leftx\""},
      {R"({"frame": 1, "key": "W", "down": true, "down": false})", "the field \"down\" is given twice"},
      {R"({"frame": 1, "frame": 2, "key": "W", "down": true})", "the field \"frame\" is given twice"},
      {R"({"frame": 1, "pointer": {"x": 7, "y": 3, "x": 8}})", "the field \"x\" is given twice"},
      {R"({"frame": 1, "key": "W", "down": false, "repeat": true})", "a repeat is a press"},
      {R"({"frame": 1, "key": "W", "down": true, "repeat": 1})", "\"repeat\" must be true or false"},
      {R"({"frame": 1, "text": ""})", "\"text\" must not be empty"},
      {R"({"frame": 1, "text": 5})", "\"text\" must be a string"},
      {R"({"frame": 1, "console": "   "})", "\"console\" must not be empty"},
      {R"({"frame": 1, "console": "give bread\nwhere"})", "\"console\" must be one line of text"},
      {R"({"frame": 1, "console": "where", "down": true})", "unknown field \"down\" in a console event"},
      {R"({"frame": 1, "console": "where", "text": "x"})", "one event per line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseReplayLine(c.line, &error)) << c.line;
    // Looks for the reason inside the message, so the parser may add details around it. The "down"
    // of the console case, for one, is reported along with the kind of event.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << "\n  said: " << error;
  }
}

TEST(ReplayScripts, ErrorsCarryTheirLineNumbers) {
  std::vector<ReplayError> errors;
  ReplayScript script = ReplayScript::Load(kReplays + "malformed.jsonl", errors);
  // The count is asserted first, since the lines below index into the list.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[1].line, 4) << "blank lines count";
  EXPECT_EQ(errors[2].line, 5);
  EXPECT_EQ(errors[0].ToString(), kReplays + "malformed.jsonl:2: \"down\" must be true or false");
  // Bad lines do not stop the reading: the two good events are still in the script, so a caller
  // has to look at the errors before it plays one.
  EXPECT_EQ(script.events.size(), 2u);

  errors.clear();
  ReplayScript::Load(kReplays + "no-such-file.jsonl", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 0);
  EXPECT_EQ(errors[0].ToString(), kReplays + "no-such-file.jsonl: cannot open the replay file");
}

TEST(ReplayScripts, TheReportStopsAfterTwentyBadLinesWithACountOfTheRest) {
  const auto with_bad_lines = [](int bad) {
    std::string text = "{\"frame\": 0, \"key\": \"W\", \"down\": true}\n";
    for (int i = 0; i < bad; ++i) text += "{\"frame\": 1, \"key\": \"W\"}\n";
    return text;
  };
  std::vector<ReplayError> errors;
  ReplayScript script = ReplayScript::Parse(with_bad_lines(27), "bad.jsonl", errors);
  ASSERT_EQ(errors.size(), ReplayScript::kMaxReportedLines + 1);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[19].line, 21);
  EXPECT_EQ(errors[20].ToString(), "bad.jsonl: 7 more bad lines not shown");
  EXPECT_EQ(script.events.size(), 1u);

  errors.clear();
  // The limit itself: the closing entry may only appear when at least one bad line was left out.
  ReplayScript::Parse(with_bad_lines(20), "bad.jsonl", errors);
  ASSERT_EQ(errors.size(), 20u) << "exactly twenty bad lines are all shown, with no count";
  EXPECT_EQ(errors.back().line, 21);
}

// A file that is no replay is refused before it is read, or while it is read past the cap; never
// read to its end.
TEST(ReplayScripts, OnlyARegularFileOfAtMost64MiBIsRead) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    std::string path;
    const char* reason;
  };
  const std::string big = dir + "replay_too_big.jsonl";
  {
    // The inner block closes the stream, so the empty file exists before resize_file stretches it.
    std::ofstream make(big, std::ios::binary);
  }
  std::filesystem::resize_file(big, ReplayScript::kMaxFileBytes + 1);  // sparse: no time, no disk
  // The cases cover refusals by file type, by size and for a missing path. /dev/zero never comes
  // to an end, so a loader that simply read until the end would not return.
  const Case cases[] = {
      {dir, "is a folder, not a replay file"},
      {"/dev/zero", "is not a regular file (a device or a pipe)"},
      {big, "is larger than 64 MiB"},
      {dir + "no_such_replay.jsonl", "cannot open the replay file"},
  };
  for (const auto& c : cases) {
    std::vector<ReplayError> errors;
    ReplayScript script = ReplayScript::Load(c.path, errors);
    // A refused file gives exactly one error for the whole file, not a list of bad lines.
    ASSERT_EQ(errors.size(), 1u) << c.path;
    EXPECT_EQ(errors[0].line, 0);
    EXPECT_NE(errors[0].ToString().find(c.path + ": " + c.reason), std::string::npos) << errors[0].ToString();
    EXPECT_TRUE(script.events.empty());
  }
  // One byte less puts the file exactly at the limit, which still has to be accepted.
  std::filesystem::resize_file(big, ReplayScript::kMaxFileBytes);
  std::vector<ReplayError> errors;
  ReplayScript::Load(big, errors);
  ASSERT_FALSE(errors.empty());
  // The stretched file reads as zero bytes, so parsing fails at its very first byte. Getting the
  // parser's error here, and not the one about size, shows that the file was let in.
  EXPECT_EQ(errors[0].reason, "not valid JSON (at byte 1)") << "64 MiB exactly is read (and is no replay)";
  std::filesystem::remove(big);
}

TEST(ReplayScripts, LinesAreSortedByFrameAndKeepTheirOrderWithinOne) {
  std::vector<ReplayError> errors;
  // The text has Windows line ends, an empty second line and no line end after the last event, and
  // none of these may cause an error.
  ReplayScript script = ReplayScript::Parse(
      "{\"frame\": 5, \"key\": \"A\", \"down\": true}\r\n"
      "\r\n"
      "{\"frame\": 2, \"key\": \"B\", \"down\": true}\r\n"
      "{\"frame\": 5, \"key\": \"A\", \"down\": false}",
      "t.jsonl", errors);
  ASSERT_TRUE(errors.empty()) << errors[0].ToString();
  ASSERT_EQ(script.events.size(), 3u);
  EXPECT_EQ(script.events[0].line, 3);
  EXPECT_EQ(script.events[1].line, 1);
  EXPECT_EQ(script.events[2].line, 4);
}

TEST(ReplayScripts, WrittenLinesReadBackUnchanged) {
  // The values are picked to be hard to write: floats with no exact decimal form, a large
  // coordinate, quotes, a backslash and letters of two UTF-8 bytes.
  const InputEvent events[] = {
      InputEvent::KeyEvent(KeyCode::Apostrophe, true),  // SDL names it "'", which needs no escape
      InputEvent::KeyEvent(KeyCode::Backslash, false),  // "\" does
      InputEvent::KeyEvent(KeyCode::RightShift, true),
      InputEvent::Mouse(1, true, {12.5f, 700}),
      InputEvent::Mouse(0, false),
      InputEvent::PointerTo({0.1f, 1e6f}),
      InputEvent::PointerMotion({3, 4}, {-1, 0.25f}),
      InputEvent::ScrollBy(-0.3f),
      InputEvent::TouchEvent(4, TouchPhase::Moved, {33, 44}),
      InputEvent::Pad(2, PadButton::RightShoulder, true),
      InputEvent::Axis(0, PadAxis::LeftY, -0.123456f),
      InputEvent::KeyRepeat(KeyCode::Delete),
      InputEvent::Typed("a \"quoted\" \\ \xc3\xa9t\xc3\xa9"),
      InputEvent::Command("save \"my farm\""),
  };
  for (const auto& e : events) {
    std::string line = WriteReplayLine(7, e);
    std::string error;
    auto back = ParseReplayLine(line, &error);
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(back->frame, 7);
    // The events are compared exactly, so a float written with too few digits would fail here.
    EXPECT_EQ(back->event, e) << line;
  }
  // Pins the written form itself, with its field order and spacing, which reading a line back
  // would not notice.
  EXPECT_EQ(WriteReplayLine(10, InputEvent::KeyEvent(KeyCode::W, true)), R"({"frame": 10, "key": "W", "down": true})");
}

TEST(ReplayPlayback, EventsApplyAtTheStartOfTheirFrame) {
  std::vector<ReplayError> errors;
  // The raw string contains real line breaks, so this is a script of three lines.
  auto player = std::make_shared<ReplayPlayer>(ReplayScript::Parse(
      R"({"frame": 0, "key": "W", "down": true}
{"frame": 2, "key": "W", "down": false}
{"frame": 2, "scroll": 1})",
      "t", errors));
  ASSERT_TRUE(errors.empty());
  Input in;
  in.AddFeed(player);
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::W));
  in.OnFrameBegin();
  // No line names frame 1. The key stays held from frame 0, because a script holds changes and not
  // the full state of each frame.
  EXPECT_TRUE(in.GetKey(KeyCode::W));
  // The events of frame 2 are still to come, so the player is not done after frame 1.
  EXPECT_FALSE(player->Finished());
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
  EXPECT_FLOAT_EQ(in.Scroll(), 1.0f);
  // Done as soon as the last frame's events have been handed over, with no further frame needed.
  EXPECT_TRUE(player->Finished());
  EXPECT_EQ(player->LastFrame(), 2);
}

// What one frame shows, for comparing two runs.
std::string Snapshot(const Input& in) {
  // Puts the state into one string, so two runs can be compared with a single check and a
  // difference can be read in the failure. Only keys with something to show are listed. Pads are
  // left out, as the run recorded below uses none.
  std::ostringstream s;
  for (KeyCode k : NamedKeys())
    if (in.GetKey(k) || in.GetKeyDown(k) || in.GetKeyUp(k))
      s << KeyName(k) << in.GetKey(k) << in.GetKeyDown(k) << in.GetKeyUp(k) << ' ';
  for (int b = 0; b < Input::kMouseButtonCount; ++b)
    s << in.GetMouseButton(b) << in.GetMouseButtonDown(b) << in.GetMouseButtonUp(b);
  s << " p" << in.PointerPosition().x << ',' << in.PointerPosition().y << " d" << in.PointerDelta().x << ','
    << in.PointerDelta().y << " s" << in.Scroll();
  for (const auto& t : in.Touches()) s << " t" << t.id << TouchPhaseName(t.phase) << t.position.x << ',' << t.position.y;
  return s.str();
}

TEST(ReplayRecording, ARecordedRunReplaysFrameForFrame) {
  // Real device events as the window would hand them over, frame by frame.
  auto sdl_key = [](Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    // Only the scancode is filled in, so Input has to take the key from its physical position and
    // not from the symbol of the keyboard layout.
    e.key.keysym.scancode = sc;
    return e;
  };
  auto sdl_click = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  auto sdl_motion = [](int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  };
  auto sdl_finger = [](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // SDL has its own finger ids, which need not start at 0, and gives positions as fractions of
    // the window from 0 to 1, unlike the pixels of the mouse.
    e.tfinger.fingerId = 5;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  // Each inner list arrives before one frame begins. The empty ones matter: a recorder that
  // counted only frames with events would shift everything after them. The second motion reports
  // movement without a new position, and the release after it comes from another place than the
  // press.
  std::vector<std::vector<SDL_Event>> frames = {
      {sdl_key(SDL_KEYDOWN, SDL_SCANCODE_W)},
      {},
      {sdl_motion(10, 10, 10, 10), sdl_click(SDL_MOUSEBUTTONDOWN, 10, 10), sdl_key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT)},
      {sdl_motion(10, 10, 3, -4), sdl_click(SDL_MOUSEBUTTONUP, 12, 10), sdl_finger(SDL_FINGERDOWN, 0.5f, 0.5f)},
      {sdl_key(SDL_KEYUP, SDL_SCANCODE_W), sdl_finger(SDL_FINGERMOTION, 0.25f, 0.5f)},
      {sdl_finger(SDL_FINGERUP, 0.25f, 0.5f)},
      {},
  };
  // The recorder owns the stream. This plain pointer is only for reading the text, so it may be
  // used only while the recorder lives.
  auto* text = new std::ostringstream;
  auto recorder = std::make_shared<ReplayRecorder>(std::unique_ptr<std::ostream>(text));
  Input live;
  live.AddSink(recorder);
  std::vector<std::string> seen;
  for (const auto& events : frames) {
    for (const auto& e : events) live.HandleEvent(e);
    // The frame has to begin before the snapshot, or it would show the state from before these
    // events.
    live.OnFrameBegin();
    seen.push_back(Snapshot(live));
  }
  // The lists hold 1 + 0 + 3 + 3 + 2 + 1 + 0 = 10 events, and each one has become one replay line.
  EXPECT_EQ(recorder->Written(), 10u);

  std::vector<ReplayError> errors;
  auto player = std::make_shared<ReplayPlayer>(ReplayScript::Parse(text->str(), "recorded", errors));
  ASSERT_TRUE(errors.empty()) << errors[0].ToString() << "\n" << text->str();
  Input replayed;
  replayed.AddFeed(player);
  for (size_t f = 0; f < frames.size(); ++f) {
    // Nothing is handed to this Input directly, so whatever it shows comes from the player.
    replayed.OnFrameBegin();
    // The frame number and the whole recording go into the message, so a difference can be traced
    // to its line.
    EXPECT_EQ(Snapshot(replayed), seen[f]) << "frame " << f << "\n" << text->str();
  }
}

TEST(ReplayRecording, AFailingStreamIsReportedOnce) {
  // Collects the log lines, so the test can count how often the failure was reported.
  LogCapture log;
  auto* out = new std::ostringstream;
  auto recorder = std::make_shared<ReplayRecorder>(std::unique_ptr<std::ostream>(out), "full.jsonl");
  Input in;
  in.AddSink(recorder);
  in.PressKey(KeyCode::A);
  // Setting the bad bit stands in for a full disk: every later write to this stream fails, while A
  // was pressed with the stream still in order.
  out->setstate(std::ios::badbit);
  in.PressKey(KeyCode::B);
  in.PressKey(KeyCode::C);
  in.OnFrameBegin();
  EXPECT_TRUE(recorder->Failed());
  // Two more keys are pressed after the failure, but it is logged only once, so a long run would
  // not fill the log.
  EXPECT_EQ(log.Count("full.jsonl: cannot write the replay"), 1u);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::C)) << "the game plays on";
}

TEST(ReplaySessions, ScreenSizes) {
  struct Case {
    const char* text;
    std::optional<glm::ivec2> size;
  };
  // Both "x" and "X" separate the numbers. Zero, a sign, a space, a missing height and a number
  // that is too large all give no size instead of a corrected one.
  const Case cases[] = {{"1280x720", glm::ivec2(1280, 720)}, {"800X600", glm::ivec2(800, 600)},
                        {"1x1", glm::ivec2(1, 1)},           {"0x720", std::nullopt},
                        {"1280", std::nullopt},              {"1280x", std::nullopt},
                        {"-5x5", std::nullopt},              {"12 x 5", std::nullopt},
                        {"99999x5", std::nullopt},           {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseScreenSize(c.text), c.size) << c.text;
}

TEST(ReplaySessions, NothingStartsWhenAnythingIsWrong) {
  Input in;
  ReplaySession bad = StartReplaySession(in, {kReplays + "malformed.jsonl", "", "12x"});
  // One error for the size "12x", which lacks a height, and three for the bad lines of the script.
  // The checks go on after the first problem, so a user sees all of them at once.
  ASSERT_EQ(bad.errors.size(), 4u);
  EXPECT_NE(bad.errors[0].find("--screen"), std::string::npos);
  EXPECT_NE(bad.errors[1].find("malformed.jsonl:2:"), std::string::npos);
  // Without a player there is no feed either, so even the good lines of that script don't reach
  // the Input.
  EXPECT_FALSE(bad.player);
  in.OnFrameBegin();
  EXPECT_FALSE(in.GetKey(KeyCode::W)) << "no line of a bad replay plays";

  // The folder does not exist. The output file is created when the session starts, so the failure
  // is known before any frame has run.
  ReplaySession unwritable = StartReplaySession(in, {"", "/no/such/dir/out.jsonl", ""});
  ASSERT_EQ(unwritable.errors.size(), 1u);
  EXPECT_NE(unwritable.errors[0].find("cannot create"), std::string::npos);
}

TEST(ReplaySessions, AGoodSessionPlaysRecordsAndSizesTheScreen) {
  std::string out = ::testing::TempDir() + "replay_session_out.jsonl";
  Input in;
  ReplaySession s = StartReplaySession(in, {kReplays + "walk.jsonl", out, "640x480"});
  // The message reads the first error, which is only evaluated when the check has failed.
  ASSERT_TRUE(s.ok()) << s.errors[0];
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(640, 480));
  // Both are used below, and the loop after this line ends only when the player has handed over
  // its last event.
  ASSERT_TRUE(s.player && s.recorder);
  while (!s.player->Finished()) in.OnFrameBegin();
  // A feed's events pass through the same sinks as live ones, so the recording has as many lines
  // as the script has events.
  EXPECT_EQ(s.recorder->Written(), s.player->script().events.size()) << "replayed events are recorded too";
}

}  // namespace
