#pragma once
// One line of editable text: typed text goes in at the caret, Backspace and Delete take the
// character before or after it, Left, Right, Home and End move it. Its owner feeds it what the
// input service says was typed (Type), one entry at a time and in order, so the owner keeps the
// keys that mean something to it (Enter, Escape, history) and sees the text as it stood when
// such a key came.
//
// It draws like a UIText on one line, with a caret while focused; a text wider than the field
// slides left to keep the caret in view. Characters are whole UTF-8 sequences: the caret never
// stands inside one and the length cap never cuts one.
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/UIText.h"

namespace tw::engine {

class UITextInput : public UIText {
 public:
  UITextInput() { wrap = false; }

  int max_length = 256;  // bytes
  bool focused = true;      // shows the caret
  Color caret_color{1.0f, 1.0f, 1.0f, 1.0f};
  float caret_width = 2.0f;  // canvas units

  size_t caret = 0;  // byte offset into text, at the start of a character

  // True when the entry was the field's: text, or one of its editing keys.
  bool Type(const Input::TextEntry& entry);
  // Control characters are dropped; what would pass max_length is cut at a character boundary.
  void Insert(std::string_view utf8);
  bool EditKey(KeyCode key);
  // The whole text, the caret at its end.
  void SetValue(std::string value);
  void Clear() { SetValue(std::string()); }

  void Build(DrawList2D& list, const UIDrawArgs& args) const override;

  template <class F>
  static void Describe(F& f) {
    UIText::Describe(f);
    f.Field("max_length", &UITextInput::max_length)
        .Field("focused", &UITextInput::focused)
        .Field("caret_color", &UITextInput::caret_color)
        .Field("caret_width", &UITextInput::caret_width);
  }

 private:
  size_t PreviousBoundary(size_t at) const;
  size_t NextBoundary(size_t at) const;
  void Touched();

  double edited_at_ = 0.0;  // the caret shows steadily for a moment after each change
};

}  // namespace tw::engine
