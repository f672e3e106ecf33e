// The one-line text field: editing at the caret by whole UTF-8 characters, the length cap, the
// keys it leaves to its owner, and drawing: the caret after the text, and a long line slid left
// and cut at the field's edges so the caret stays in view.
#include <gtest/gtest.h>

#include <string>

#include "UIFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UITextInput.h"

namespace tw::engine {
namespace {

using test::UIFixture;
using Entry = Input::TextEntry;

class UITextInputTest : public UIFixture {
 protected:
  UITextInput& Field(float width) { return Widget("Field", nullptr, {.size = {width, 30}}).AddComponent<UITextInput>(); }
};

TEST_F(UITextInputTest, EditsAtTheCaretByWholeCharacters) {
  UITextInput& field = Field(300);
  const std::string e_acute = "\xc3\xa9";
  field.Type({"caf" + e_acute, KeyCode::None});
  EXPECT_EQ(field.caret, 5u);
  struct Step {
    KeyCode key;
    const char* insert;  // typed after the key, when set
    std::string text;
    size_t caret;
  };
  const Step steps[] = {
      {KeyCode::LeftArrow, nullptr, "caf" + e_acute, 3},      // over the two bytes of the é at once
      {KeyCode::None, "\xe2\x80\x94", "caf\xe2\x80\x94" + e_acute, 6},
      {KeyCode::Backspace, nullptr, "caf" + e_acute, 3},
      {KeyCode::Delete, nullptr, "caf", 3},
      {KeyCode::Home, "\t(", "(caf", 1},                      // control characters never land
      {KeyCode::End, ")", "(caf)", 5},
      {KeyCode::RightArrow, nullptr, "(caf)", 5},            // nothing past the end
      {KeyCode::Home, nullptr, "(caf)", 0},
      {KeyCode::Backspace, nullptr, "(caf)", 0},             // nothing before the start
  };
  for (const Step& s : steps) {
    if (s.key != KeyCode::None) {
      EXPECT_TRUE(field.Type({std::string(), s.key}));
    }
    if (s.insert) {
      EXPECT_TRUE(field.Type({s.insert, KeyCode::None}));
    }
    EXPECT_EQ(field.text, s.text);
    EXPECT_EQ(field.caret, s.caret) << field.text;
  }
  for (KeyCode owners : {KeyCode::Return, KeyCode::Escape, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Grave})
    EXPECT_FALSE(field.Type({std::string(), owners})) << KeyName(owners) << " is the owner's key";
  EXPECT_EQ(field.text, "(caf)");
}

TEST_F(UITextInputTest, TheCapCutsBetweenCharacters) {
  UITextInput& field = Field(300);
  field.max_length = 6;
  field.Insert("abcd");
  field.Insert("\xc3\xa9\xc3\xa9");  // room for one two-byte é, not two
  EXPECT_EQ(field.text, "abcd\xc3\xa9");
  field.Insert("x");
  EXPECT_EQ(field.text, "abcd\xc3\xa9") << "full";
  field.SetValue("a\xe2\x80\x94\xe2\x80\x94");  // 7 bytes: the second dash does not fit
  EXPECT_EQ(field.text, "a\xe2\x80\x94");
  EXPECT_EQ(field.caret, field.text.size());
}

// The caret is the narrow rectangle in the caret's colour; glyphs are textured.
Rect2 CaretIn(const DrawList2D& list) {
  for (const DrawCommand2D& c : list.commands) {
    if (c.texture || c.index_count != 6) continue;
    const Vertex2D& a = list.vertices[list.indices[c.first_index]];
    const Vertex2D& b = list.vertices[list.indices[c.first_index + 2]];
    return {glm::min(a.position, b.position), glm::max(a.position, b.position)};
  }
  return {};
}

TEST_F(UITextInputTest, TheCaretFollowsTheTextAndALongLineSlidesLeft) {
  Screen(1280, 720);
  UITextInput& field = Field(200);
  const Rect2 box = field.GetComponent<UIRect>()->GetScreenRect();
  field.SetValue("give");
  DrawList2D list = Draw();
  const Rect2 caret = CaretIn(list);
  ASSERT_GT(caret.Size().y, 10.0f) << "a caret as tall as the letters";
  EXPECT_GT(caret.min.x, box.min.x + 20.0f) << "after four letters";
  EXPECT_LT(caret.max.x, box.max.x);

  field.SetValue(std::string(100, 'w'));
  list = Draw();
  const Rect2 end = CaretIn(list);
  EXPECT_LE(end.max.x, box.max.x + 0.5f) << "the caret stays inside";
  EXPECT_GT(end.min.x, box.max.x - 8.0f) << "at the right edge, after the last letter";
  bool clipped = false;
  for (const DrawCommand2D& c : list.commands)
    clipped = clipped || (c.texture && c.clip.z > 0.0f && std::abs(c.clip.x - box.min.x) < 0.5f &&
                          std::abs(c.clip.z - box.Size().x) < 0.5f);
  EXPECT_TRUE(clipped) << "the letters that slid out are cut at the field's edge";

  field.focused = false;
  EXPECT_EQ(CaretIn(Draw()).Size().x, 0.0f) << "no caret without focus";
}

}  // namespace
}  // namespace tw::engine
