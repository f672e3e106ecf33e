/*
 * Turns one line of JSON into an input event and an event back into such a line. ParseReplayLine
 * parses the text, checks the frame and hands the object to ParseEvent, whose small typed readers
 * throw LineError at the first problem; the public function catches it and returns the reason as
 * text. Writing is plain formatting, one case per event kind. Field names are spelled out
 * separately for each direction, so a change to the format must be made in ParseEvent, its lists
 * of allowed fields and WriteReplayLine together.
 */
#include "engine/input/ReplayFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace tw::engine {
namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; the public function turns it into its error text.
struct LineError {
  // Holds no file name or line number; ReplayScript::Parse adds those.
  std::string reason;
};

// Being noreturn, it lets callers use an optional or a variable right after the check that calls
// it.
[[noreturn]] void Fail(std::string reason) { throw LineError{std::move(reason)}; }

// Bytes that are not UTF-8 (text from a broken input method) are written as U+FFFD rather than
// stopping the recording.
std::string Quoted(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// The result refers into obj, so obj must outlive it. `what` describes the expected value, as in:
// a key event needs "down" (true or false).
const Json& Require(const Json& obj, const char* key, const std::string& kind, const char* what) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(fmt::format("a {} event needs \"{}\" ({})", kind, key, what));
  return *it;
}

// Makes a misspelt field an error instead of a setting that is quietly ignored. The whole line is
// passed in for most checks, so those lists must include "frame" as well.
void OnlyKeys(const Json& obj, std::initializer_list<const char*> allowed, const std::string& what) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) Fail(fmt::format("unknown field \"{}\" in a {} event", it.key(), what));
  }
}

float Number(const Json& v, const char* key) {
  if (!v.is_number()) Fail(fmt::format("\"{}\" must be a number", key));
  double d = v.get<double>();
  // Checked while still a double, so the narrowing to float below cannot overflow.
  if (!std::isfinite(d) || std::abs(d) > 1e9) Fail(fmt::format("\"{}\" is out of range", key));
  return static_cast<float>(d);
}

int Integer(const Json& v, const char* key, int lo, int hi) {
  // The test is on how the number is written: 3 passes, but 3.0 is parsed as a floating-point
  // value and is refused.
  if (!v.is_number_integer()) Fail(fmt::format("\"{}\" must be a whole number", key));
  auto n = v.get<long long>();
  // Compared as long long, before the cast to int could cut off high bits.
  if (n < lo || n > hi) Fail(fmt::format("\"{}\" must be from {} to {}, got {}", key, lo, hi, n));
  return static_cast<int>(n);
}

bool Bool(const Json& v, const char* key) {
  if (!v.is_boolean()) Fail(fmt::format("\"{}\" must be true or false", key));
  return v.get<bool>();
}

std::string String(const Json& v, const char* key) {
  if (!v.is_string()) Fail(fmt::format("\"{}\" must be a string", key));
  return v.get<std::string>();
}

// Both coordinates or neither.
bool Position(const Json& obj, const char* xk, const char* yk, glm::vec2& out) {
  // Returns whether the pair was there; when it was not, `out` is left as it was and the caller
  // picks what to do without it.
  bool hx = obj.contains(xk), hy = obj.contains(yk);
  if (hx != hy) Fail(fmt::format("\"{}\" and \"{}\" go together", xk, yk));
  if (!hx) return false;
  // operator[] on a const object must not be given a missing key, so this has to come after the
  // contains checks.
  out = {Number(obj[xk], xk), Number(obj[yk], yk)};
  return true;
}

// A missing "index" means slot 0, which is why WriteReplayLine leaves it out for that slot.
int PadIndex(const Json& obj) {
  auto it = obj.find("index");
  return it == obj.end() ? 0 : Integer(*it, "index", 0, Input::kMaxGamepads - 1);
}

// Typed text may be anything but empty; a command is one line with something on it.
std::string Text(const Json& v, const char* key, bool command) {
  std::string s = String(v, key);
  // A command of spaces alone counts as empty, while typed text may be a single space.
  if (s.empty() || (command && s.find_first_not_of(' ') == std::string::npos))
    Fail(fmt::format("\"{}\" must not be empty", key));
  // Counts UTF-8 bytes, not characters: an accented letter such as é takes two.
  if (s.size() > kMaxReplayTextBytes) Fail(fmt::format("\"{}\" is longer than {} bytes", key, kMaxReplayTextBytes));
  // Tabs and line breaks fall below 0x20. The cast keeps the bytes of non-ASCII letters, negative
  // where char is signed, from being taken for control characters.
  if (command)
    for (char c : s)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Fail(fmt::format("\"{}\" must be one line of text", key));
  return s;
}

// nlohmann keeps the last of two equal keys without a word; a replay written by hand with a
// field twice ("down": true ... "down": false) must not play one of them silently.
Json ParseObjectText(std::string_view line) {
  // One set of field names per object still open, the innermost last, so the "x" inside "pointer"
  // is not compared with the fields around it.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  // The parser calls this as it goes. For "down": true, "down": false the second insert reports
  // that the name is already present, and `repeated` becomes "down"; later repeats do not replace
  // it.
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open.emplace_back();
    else if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
    else if (event == Json::parse_event_t::key && !open.empty() && repeated.empty() &&
             !open.back().insert(parsed.get<std::string>()).second)
      repeated = parsed.get<std::string>();
    // Returning false would drop the value from the result; this callback only looks on.
    return true;
  };
  Json obj;
  try {
    obj = Json::parse(line.begin(), line.end(), watch);
  } catch (const Json::parse_error& e) {
    // parse_error derives from Json::exception, so its handler must come first to report the byte.
    Fail(fmt::format("not valid JSON (at byte {})", e.byte));
  } catch (const Json::exception&) {
    // The library's out_of_range for a number beyond a double ("1e400").
    Fail("not valid JSON (a number out of range)");
  }
  // Tested after parsing, so a syntax error is reported ahead of a repeated field.
  if (!repeated.empty()) Fail("the field " + Quoted(repeated) + " is given twice");
  return obj;
}

// The kind of an event is given by which field is present, not by a type field. Each branch
// rejects foreign fields first and then reads its own, so a "scroll" line with "down" fails.
InputEvent ParseEvent(const Json& obj) {
  static const char* kKinds[] = {"key", "mouse", "pointer", "scroll", "touch", "pad", "pad_axis", "text", "console"};
  const char* kind = nullptr;
  // Goes through the whole list instead of stopping at the first match, so that a line with both
  // "key" and "mouse" is refused.
  for (const char* k : kKinds) {
    if (!obj.contains(k)) continue;
    if (kind) Fail(fmt::format("one event per line: both \"{}\" and \"{}\"", kind, k));
    kind = k;
  }
  if (!kind) Fail("no event: expected one of key, mouse, pointer, scroll, touch, pad, pad_axis, text, console");
  std::string k = kind;
  InputEvent e;
  if (k == "key") {
    OnlyKeys(obj, {"frame", "key", "down", "repeat"}, k);
    std::string name = String(obj["key"], "key");
    auto key = KeyFromName(name);
    // KeyFromName accepts "None" as a name, so it has to be ruled out here.
    if (!key || *key == KeyCode::None) Fail("unknown key name " + Quoted(name));
    const bool down = Bool(Require(obj, "down", k, "true or false"), "down");
    // Without the field the && stops early and the event is an ordinary press or release.
    const bool repeat = obj.contains("repeat") && Bool(obj["repeat"], "repeat");
    if (repeat && !down) Fail("a repeat is a press: \"down\" must be true");
    e = repeat ? InputEvent::KeyRepeat(*key) : InputEvent::KeyEvent(*key, down);
  } else if (k == "text") {
    OnlyKeys(obj, {"frame", "text"}, k);
    e = InputEvent::Typed(Text(obj["text"], "text", false));
  } else if (k == "console") {
    OnlyKeys(obj, {"frame", "console"}, k);
    e = InputEvent::Command(Text(obj["console"], "console", true));
  } else if (k == "mouse") {
    OnlyKeys(obj, {"frame", "mouse", "down", "x", "y"}, k);
    int b = Integer(obj["mouse"], "mouse", 0, Input::kMouseButtonCount - 1);
    bool down = Bool(Require(obj, "down", k, "true or false"), "down");
    glm::vec2 at;
    e = Position(obj, "x", "y", at) ? InputEvent::Mouse(b, down, at) : InputEvent::Mouse(b, down);
  } else if (k == "pointer") {
    OnlyKeys(obj, {"frame", "pointer"}, k);
    const Json& p = obj["pointer"];
    if (!p.is_object()) Fail("\"pointer\" must be an object with \"x\" and \"y\"");
    // The nested object gets its own check, and "frame" is not allowed in it.
    OnlyKeys(p, {"x", "y", "dx", "dy"}, k);
    glm::vec2 at, moved;
    if (!Position(p, "x", "y", at)) Fail("\"pointer\" needs \"x\" and \"y\"");
    e = Position(p, "dx", "dy", moved) ? InputEvent::PointerMotion(at, moved) : InputEvent::PointerTo(at);
  } else if (k == "scroll") {
    OnlyKeys(obj, {"frame", "scroll"}, k);
    e = InputEvent::ScrollBy(Number(obj["scroll"], "scroll"));
  } else if (k == "touch") {
    OnlyKeys(obj, {"frame", "touch", "phase", "x", "y"}, k);
    int finger = Integer(obj["touch"], "touch", 0, Input::kMaxTouches - 1);
    std::string phase = String(Require(obj, "phase", k, "began, moved or ended"), "phase");
    // Set on each path that goes on, since the last branch below does not return.
    TouchPhase ph;
    if (phase == "began")
      ph = TouchPhase::Began;
    else if (phase == "moved")
      ph = TouchPhase::Moved;
    else if (phase == "ended")
      ph = TouchPhase::Ended;
    else
      Fail("\"phase\" must be began, moved or ended, got " + Quoted(phase));
    glm::vec2 at;
    if (!Position(obj, "x", "y", at)) Fail("\"touch\" needs \"x\" and \"y\"");
    e = InputEvent::TouchEvent(finger, ph, at);
  } else if (k == "pad") {
    OnlyKeys(obj, {"frame", "pad", "down", "index"}, k);
    std::string name = String(obj["pad"], "pad");
    auto b = PadButtonFromName(name);
    if (!b) Fail("unknown gamepad button " + Quoted(name));
    e = InputEvent::Pad(PadIndex(obj), *b, Bool(Require(obj, "down", k, "true or false"), "down"));
  } else {
    // Only "pad_axis" is left here. A kind added to kKinds needs its own branch above, or it would
    // be read as an axis.
    OnlyKeys(obj, {"frame", "pad_axis", "value", "index"}, k);
    std::string name = String(obj["pad_axis"], "pad_axis");
    auto a = PadAxisFromName(name);
    if (!a) Fail("unknown gamepad axis " + Quoted(name));
    float v = Number(Require(obj, "value", k, "-1 to 1"), "value");
    if (v < -1.0f || v > 1.0f) Fail(fmt::format("\"value\" must be from -1 to 1, got {}", v));
    e = InputEvent::Axis(PadIndex(obj), *a, v);
  }
  return e;
}

// Whole numbers print without a fraction, the rest with the shortest exact form.
std::string Num(float v) { return fmt::format("{}", v); }

}  // namespace

// Does not throw for a bad line. `error` may be null and is written only on failure.
std::optional<ReplayEvent> ParseReplayLine(std::string_view line, std::string* error) {
  try {
    const Json obj = ParseObjectText(line);
    // A bare number or an array is valid JSON too, so this comes before the field lookups.
    if (!obj.is_object()) Fail("expected a JSON object");
    auto frame = obj.find("frame");
    if (frame == obj.end()) Fail("missing \"frame\"");
    // Frame 0 is allowed; -1 and 10.0 are not.
    if (!frame->is_number_integer() || frame->get<long long>() < 0)
      Fail("\"frame\" must be a whole number from 0");
    ReplayEvent out;
    out.frame = frame->get<long long>();
    out.event = ParseEvent(obj);
    return out;
  } catch (const LineError& e) {
    if (error) *error = e.reason;
    return std::nullopt;
  }
}

// Each case adds its fields to `head` and closes the object itself. In the format strings a
// doubled brace prints one brace, and fmt prints a bool as true or false, which is also JSON.
// Frame 10 with W pressed gives {"frame": 10, "key": "W", "down": true}.
std::string WriteReplayLine(int64_t frame, const InputEvent& e) {
  std::string head = fmt::format("{{\"frame\": {}, ", frame);
  switch (e.kind) {
    case InputEvent::Kind::Key:
      // "down" is fixed to true because ParseEvent refuses a repeat that is not a press.
      if (e.repeat) return head + fmt::format("\"key\": {}, \"down\": true, \"repeat\": true}}", Quoted(KeySdlName(e.key)));
      return head + fmt::format("\"key\": {}, \"down\": {}}}", Quoted(KeySdlName(e.key)), e.down);
    case InputEvent::Kind::Text:
      return head + fmt::format("\"text\": {}}}", Quoted(e.text));
    case InputEvent::Kind::Command:
      return head + fmt::format("\"console\": {}}}", Quoted(e.text));
    case InputEvent::Kind::MouseButton:
      // An event without a position is written without one, so reading it back does not invent
      // coordinates.
      if (!e.has_position) return head + fmt::format("\"mouse\": {}, \"down\": {}}}", e.button, e.down);
      return head + fmt::format("\"mouse\": {}, \"down\": {}, \"x\": {}, \"y\": {}}}", e.button, e.down,
                                Num(e.position.x), Num(e.position.y));
    case InputEvent::Kind::Pointer:
      if (!e.has_delta)
        return head + fmt::format("\"pointer\": {{\"x\": {}, \"y\": {}}}}}", Num(e.position.x), Num(e.position.y));
      return head + fmt::format("\"pointer\": {{\"x\": {}, \"y\": {}, \"dx\": {}, \"dy\": {}}}}}", Num(e.position.x),
                                Num(e.position.y), Num(e.delta.x), Num(e.delta.y));
    case InputEvent::Kind::Scroll:
      return head + fmt::format("\"scroll\": {}}}", Num(e.scroll));
    case InputEvent::Kind::Touch:
      // The parser knows began, moved and ended only, so a stationary touch is written as moved,
      // at its position.
      return head + fmt::format("\"touch\": {}, \"phase\": \"{}\", \"x\": {}, \"y\": {}}}", e.touch,
                                TouchPhaseName(e.phase == TouchPhase::Stationary ? TouchPhase::Moved : e.phase),
                                Num(e.position.x), Num(e.position.y));
    case InputEvent::Kind::PadButton: {
      // Slot 0 gives an empty string here; slot 1 adds "index": 1.
      std::string index = e.pad ? fmt::format(", \"index\": {}", e.pad) : "";
      return head + fmt::format("\"pad\": {}, \"down\": {}{}}}", Quoted(PadButtonName(e.pad_button)), e.down, index);
    }
    case InputEvent::Kind::PadAxis: {
      std::string index = e.pad ? fmt::format(", \"index\": {}", e.pad) : "";
      return head + fmt::format("\"pad_axis\": {}, \"value\": {}{}}}", Quoted(PadAxisName(e.pad_axis)), Num(e.value),
                                index);
    }
  }
  return head + "}";
}

}  // namespace tw::engine
