/*
 * Edits a string at a byte offset and draws it on one clipped line. Type sends each entry to
 * Insert or EditKey; both first clamp the caret, since text and caret are public and may change
 * between calls, then move it by whole characters. Each handled edit also stamps the time, from
 * which Build works out whether the caret is in its steady or its blinking phase.
 */
#include "engine/ui/UITextInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/TextLayout.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UITextInput, 0)

namespace {

constexpr double kSteadyCaret = 0.6;  // seconds after an edit before the caret blinks
constexpr double kBlinkPeriod = 1.0;

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 (é), A9 & C0 is 80,
// so it is a continuation, while C3 is not.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Unscaled time, so the caret's blinking does not follow the game's time scale.
double Now() {
  const Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->time.unscaled_time : 0.0;
}

}  // namespace

bool UITextInput::Type(const Input::TextEntry& entry) {
  if (entry.key == KeyCode::None) {
    Insert(entry.text);
    return true;
  }
  return EditKey(entry.key);
}

void UITextInput::Insert(std::string_view utf8) {
  std::string clean;
  clean.reserve(utf8.size());
  // The cast matters: bytes of multi-byte characters are negative where char is signed and would
  // be dropped. Line breaks and tabs go, which keeps the text on one line.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  const size_t cap = static_cast<size_t>(std::max(max_length, 0));
  // Text set directly may already exceed the cap; the test keeps the unsigned subtraction from
  // wrapping.
  const size_t room = text.size() >= cap ? 0 : cap - text.size();
  if (clean.size() > room) {
    // Steps back to the start of the character that does not fit: with room 2 and the bytes 61 C3
    // A9, the cut moves from 2 to 1 and only the a is kept.
    size_t cut = room;
    while (cut > 0 && IsContinuation(clean[cut])) --cut;
    clean.resize(cut);
  }
  caret = std::min(caret, text.size());
  text.insert(caret, clean);
  caret += clean.size();
  Touched();
}

// A Backspace at the start or a Delete at the end changes nothing, yet still counts as the field's
// key and returns true.
bool UITextInput::EditKey(KeyCode key) {
  caret = std::min(caret, text.size());
  switch (key) {
    case KeyCode::Backspace:
      if (caret > 0) {
        const size_t from = PreviousBoundary(caret);
        text.erase(from, caret - from);
        caret = from;
      }
      break;
    case KeyCode::Delete:
      if (caret < text.size()) text.erase(caret, NextBoundary(caret) - caret);
      break;
    case KeyCode::LeftArrow: caret = PreviousBoundary(caret); break;
    case KeyCode::RightArrow: caret = NextBoundary(caret); break;
    case KeyCode::Home: caret = 0; break;
    case KeyCode::End: caret = text.size(); break;
    default: return false;
  }
  Touched();
  return true;
}

// Empties the text first, so the new value has all of max_length to itself and passes the same
// filter as typing.
void UITextInput::SetValue(std::string value) {
  text.clear();
  caret = 0;
  Insert(value);
}

size_t UITextInput::PreviousBoundary(size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(text[at])) --at;
  return at;
}

size_t UITextInput::NextBoundary(size_t at) const {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && IsContinuation(text[at])) ++at;
  return at;
}

void UITextInput::Touched() { edited_at_ = Now(); }

// Goes on when the text is empty, unlike UIText, because the caret still has to show.
void UITextInput::Build(DrawList2D& list, const UIDrawArgs& args) const {
  const glm::vec4 color = DrawColor(args.alpha);
  Font* f = GetFont();
  if (!f || color.a <= 0.0f) return;
  const int px = PixelSize(args.pixels_per_unit.y);
  if (px < Font::kMinPixelSize) return;
  const Rect2& r = args.rect;
  const std::vector<uint32_t> all = TextLayout::Decode(text);
  const size_t at = std::min(caret, text.size());
  const std::vector<uint32_t> before = TextLayout::Decode(std::string_view(text).substr(0, at));
  const float caret_x = TextLayout::Width(*f, px, before);
  const float caret_px = std::max(1.0f, std::round(caret_width * args.pixels_per_unit.x));
  // In a field 200 pixels wide with a caret of 2, room is 198. A caret at 250 then shifts the line
  // by 52 and is drawn at 198, just inside the right edge.
  const float room = r.Size().x - caret_px;
  // Slide the line left just far enough that the caret stays inside the field.
  const float shift = std::max(0.0f, caret_x - room);

  const Font::LineMetrics m = f->Metrics(px);
  const float block = m.ascent + m.descent;
  float top = r.min.y;
  if (v_align == VerticalAlign::Middle) top = r.Center().y - block * 0.5f;
  if (v_align == VerticalAlign::Bottom) top = r.max.y - block;
  const float baseline = std::round(top + m.ascent);
  const float x0 = std::round(r.min.x - shift);

  list.PushClip(r.min, r.max);
  glm::vec4 shadow = shadow_color.vec();
  shadow.a *= args.alpha * tint.a;
  if (shadow.a > 0.0f)
    DrawGlyphs(list, *f, px, all, glm::vec2(x0, baseline) + glm::round(shadow_offset * args.pixels_per_unit), shadow);
  DrawGlyphs(list, *f, px, all, glm::vec2(x0, baseline), color);
  const double since = Now() - edited_at_;
  // On for the first 0.6 seconds, then half a period on and half off: 0.8 seconds after an edit it
  // shows, at 1.3 it is hidden, at 1.7 it shows again.
  const bool blink_on = since < kSteadyCaret || std::fmod(since - kSteadyCaret, kBlinkPeriod) < kBlinkPeriod * 0.5;
  if (focused && blink_on) {
    glm::vec4 c = caret_color.vec();
    c.a *= args.alpha;
    const float x = std::round(x0 + caret_x);
    list.AddRect({x, baseline - m.ascent}, {x + caret_px, baseline + m.descent}, c);
  }
  list.PopClip();
}

}  // namespace tw::engine
