// The console's parser: words and quotes, and the readers of numbers and hours with the usage
// they answer a wrong word with.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleCommands.h"

namespace tw {
namespace {

using Words = std::vector<std::string>;

// Three tables of cases check the console's text handling from the raw line to the typed value.
// Split turns a line into words, or into nothing plus an error; Read wraps those words in a
// ConsoleArgs and lets one reader take the first. A reader that rejects its word throws a
// ConsoleStop, which Read turns back into the answer the player would see. The last test walks the
// real command table and checks what lookup by name relies on.
TEST(ConsoleArgs, WordsSplitAtSpacesAndQuotesHoldThemTogether) {
  struct Case {
    const char* line;
    // Empty means the line must be rejected, which differs from an empty list: a blank line is
    // valid and has no words.
    std::optional<Words> words;
  };
  const Case cases[] = {
      {"give bread 3", Words{"give", "bread", "3"}},
      {"  give \t bread   ", Words{"give", "bread"}},
      {"save \"my farm\"", Words{"save", "my farm"}},
      {"save 'my farm'", Words{"save", "my farm"}},
      {R"(save "say \"hi\" \\ ok")", Words{"save", R"(say "hi" \ ok)"}},
      {R"(save 'a\b')", Words{"save", R"(a\b)"}},  // single quotes keep backslashes
      {"save my\" \"farm", Words{"save", "my farm"}},  // a quoted part joins what touches it
      {"save \"\"", Words{"save", ""}},
      {"", Words{}},
      {"   ", Words{}},
      {"save \"my farm", std::nullopt},
      {"save 'my", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ConsoleArgs::Split(c.line, &error), c.words) << c.line;
    if (!c.words) {
      EXPECT_NE(error.find("is never closed"), std::string::npos) << error;
    }
  }
}

using Reader = std::function<float(const ConsoleArgs&)>;

// The answer of reading the line's first word, and the value read.
ConsoleAnswer Read(const std::string& line, const Reader& read, float& value) {
  // The usage text here is what the complaints below must begin with. The command has no function
  // to run, as only its arguments are read.
  static const ConsoleCommand command{"test", "test A B", "", 0, 9, nullptr};
  // The result is used unchecked, so lines given to Read must close their quotes.
  auto words = ConsoleArgs::Split(line, nullptr);
  // The command's name takes the front place, and argument 0 is the word after it.
  words->insert(words->begin(), "test");
  try {
    // When the reader throws, the assignment never happens and the caller's value stays as it was.
    value = read(ConsoleArgs(command, *words));
  } catch (const ConsoleStop& stop) {
    return stop.answer;
  }
  return ConsoleAnswer::Ok("read");
}

TEST(ConsoleArgs, ReadersTakeTheirKindAndAnswerTheUsageOtherwise) {
  // The last number, 7, is the default for a missing word. Decimal is given none, so an empty line
  // is an error there.
  const Reader whole = [](const ConsoleArgs& a) { return static_cast<float>(a.Whole(0, "N", -5, 10, 7)); };
  const Reader decimal = [](const ConsoleArgs& a) { return a.Decimal(0, "X", -1.0f, 100.0f); };
  const Reader hour = [](const ConsoleArgs& a) { return a.Hour(0, "HOUR"); };
  struct Case {
    // A reference, so the three readers above must outlive the table.
    const Reader& read;
    const char* line;
    float value;            // when read
    const char* complaint;  // when not
  };
  const Case cases[] = {
      {whole, "", 7, nullptr},
      {whole, "10", 10, nullptr},
      {whole, "-5", -5, nullptr},
      {whole, "+3", 3, nullptr},
      {whole, "11", 0, "N must be from -5 to 10, not 11"},
      {whole, "1.5", 0, "N must be a whole number, not \"1.5\""},
      {whole, "3x", 0, "N must be a whole number"},
      {whole, "99999999999999999999", 0, "N must be a whole number"},
      {decimal, "2.5", 2.5f, nullptr},
      {decimal, "-1", -1, nullptr},
      {decimal, "1e1", 10, nullptr},
      {decimal, "nan", 0, "X must be a number, not \"nan\""},
      {decimal, "inf", 0, "X must be a number"},
      {decimal, "101", 0, "X must be from -1 to 100, not 101"},
      {decimal, "", 0, "X must be a number"},
      {hour, "6.5", 6.5f, nullptr},
      {hour, "18:30", 18.5f, nullptr},
      {hour, "0:00", 0, nullptr},
      {hour, "24", 24, nullptr},
      {hour, "24:00", 24, nullptr},
      {hour, "24:01", 0, "HOUR must be an hour from 0 to 24 such as 6.5 or 6:30"},
      {hour, "6:75", 0, "HOUR must be an hour"},
      {hour, "6:5", 0, "HOUR must be an hour"},
      {hour, "-1", 0, "HOUR must be from 0 to 24"},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a reader that wrote nothing cannot pass for one that read its value.
    float value = -99.0f;
    const ConsoleAnswer answer = Read(c.line, c.read, value);
    if (!c.complaint) {
      EXPECT_EQ(answer.kind, ConsoleAnswer::Kind::Ok) << c.line << ": " << answer.text;
      EXPECT_FLOAT_EQ(value, c.value) << c.line;
      continue;
    }
    EXPECT_EQ(answer.kind, ConsoleAnswer::Kind::Error) << c.line;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(answer.text.rfind("usage: test A B; ", 0), 0u) << answer.text;
    EXPECT_NE(answer.text.find(c.complaint), std::string::npos) << c.line << ": " << answer.text;
  }
}

TEST(ConsoleCommandTable, NamesAreUniqueLowerCaseAndFoundInAnyCase) {
  for (const ConsoleCommand& c : ConsoleCommands::All()) {
    SCOPED_TRACE(c.name);
    // Comparing addresses catches duplicates: if two entries shared a name, Find would return the
    // same one for both and the other would fail.
    EXPECT_EQ(ConsoleCommands::Find(c.name), &c);
    EXPECT_EQ(std::string(c.usage).rfind(std::string(c.name), 0), 0u) << "the usage starts with the name";
    EXPECT_LE(c.min_args, c.max_args);
    EXPECT_NE(c.run, nullptr);
  }
  EXPECT_EQ(ConsoleCommands::Find("GIVE"), ConsoleCommands::Find("give"));
  // A shortened name finds nothing; lookup needs the whole word.
  EXPECT_EQ(ConsoleCommands::Find("giv"), nullptr);
}

}  // namespace
}  // namespace tw
