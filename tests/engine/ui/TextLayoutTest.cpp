// Breaking texts into lines, and reading damaged UTF-8.
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Font.h"
#include "BuildPaths.h"

namespace tw::engine {
namespace {

// Keeps ASCII as it is and shows anything else as '?', so broken lines can be compared with plain
// strings.
std::string Utf8(const TextLine& line) {
  std::string s;
  for (uint32_t c : line.codepoints) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

// Breaks text at size 20 and also checks that no line is wider than asked. A width of 0 means no
// limit, and a line of one character may stick out, because a line takes at least one.
std::vector<std::string> Lines(const std::string& text, float width) {
  Font* font = Font::Default();
  EXPECT_NE(font, nullptr);
  std::vector<std::string> out;
  // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used where a value is returned,
  // so a missing font leaves here before it is dereferenced.
  if (!font) return out;
  for (const TextLine& l : TextLayout::Break(*font, 20, text, width)) {
    if (width > 0.0f && l.codepoints.size() > 1) {
      EXPECT_LE(l.width, width) << Utf8(l);
    }
    out.push_back(Utf8(l));
  }
  return out;
}

TEST(TextLayout, BreaksBetweenWordsAtTheWidth) {
  using V = std::vector<std::string>;
  Font& font = *Font::Default();
  // Measured from the font, so one unit more or less lands on either side of the break whatever
  // the letters' widths are.
  const float word = TextLayout::Width(font, 20, TextLayout::Decode("Carrot seeds"));
  EXPECT_EQ(Lines("Carrot seeds", 0.0f), V{"Carrot seeds"}) << "no width: one line";
  EXPECT_EQ(Lines("Carrot seeds", word + 1.0f), V{"Carrot seeds"});
  // The space at the break belongs to neither line. The extra parentheses keep the comma in the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(Lines("Carrot seeds", word - 1.0f), (V{"Carrot", "seeds"}));
  EXPECT_EQ(Lines("Water\nthe crops", 0.0f), (V{"Water", "the crops"}));
  // Empty text still gives one empty line, and a final newline opens another.
  EXPECT_EQ(Lines("", 100.0f), V{""});
  EXPECT_EQ(Lines("a\n", 100.0f), (V{"a", ""}));
  // A word longer than the line goes letter by letter, at least one a line.
  const V narrow = Lines("Wheelbarrow", 30.0f);
  ASSERT_GT(narrow.size(), 2u);
  std::string joined;
  for (const auto& l : narrow) joined += l;
  EXPECT_EQ(joined, "Wheelbarrow");
  EXPECT_EQ(Lines("Hi", 1.0f), (V{"H", "i"}));
}

TEST(TextLayout, DecodesUtf8AndReplacesBadBytes) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> codepoints;
  };
  // C3 A9 carries the bits 00011 and 101001, together 0xE9. In the last case E2 wants a
  // continuation byte but 28 is none, so E2 is replaced alone, 28 is read again as '(' and the
  // stray A1 is replaced too.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x8C\xBD", {0x1F33D}},
      {"\xC3", {0xFFFD}},                 // cut short
      {"\xFF" "a", {0xFFFD, 'a'}},        // never valid
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::Decode(c.bytes), c.codepoints);
}

TEST(Font, RefusesFilesThatAreNoFont) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // This file can be opened, so the refusal has to come from its contents.
  EXPECT_EQ(Font::Load(TW_SOURCE_DIR "/CMakeLists.txt", &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);

  // The real face cut short: its table directory points past the end.
  std::ifstream in(Font::kDefaultPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Makes sure that the cut below really removes something, and that the font could be read at
  // all.
  ASSERT_GT(bytes.size(), 4096u);
  const auto cut = std::filesystem::temp_directory_path() / ("tw_cut_font_" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(cut, std::ios::binary).write(bytes.data(), 4096);
  EXPECT_EQ(Font::Load(cut, &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
  std::filesystem::remove(cut);
}

}  // namespace
}  // namespace tw::engine
