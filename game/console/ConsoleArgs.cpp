/*
 * Cuts a typed line into words and turns single words into checked numbers. Split runs first,
 * before the command is known; the readers then work on the stored words and, on a bad one, throw
 * what Wrong builds from the command's usage. A number must use up its whole word, so 12abc is
 * refused rather than read as 12.
 */
#include "game/console/ConsoleArgs.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "game/console/ConsoleCommands.h"

namespace tw {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::optional<double> ParseDecimal(const std::string& word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  auto [stop, ec] = std::from_chars(word.data(), end, value);
  // from_chars also accepts inf and nan; nan would slip through the range test in Decimal, as its
  // comparisons are all false.
  if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<std::string>> ConsoleArgs::Split(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    // Trailing spaces end here, so they add no empty word.
    if (i >= line.size()) break;
    std::string word;
    // A word runs to the next space outside quotes; quoted parts join what touches them.
    while (i < line.size() && !IsSpace(line[i])) {
      const char c = line[i];
      if (c != '"' && c != '\'') {
        word += c;
        ++i;
        continue;
      }
      // Only the same mark c closes the part, so the other kind of quote is plain text inside it;
      // a"b c"d becomes ab cd, and a bare "" gives an empty word.
      const size_t open = i++;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == c) {
          closed = true;
          ++i;
          break;
        }
        // Skipping the backslash lets the next line add the character after it, even a quote,
        // without closing the part.
        if (c == '"' && line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i++];
      }
      if (!closed) {
        if (error) *error = fmt::format("the quote at character {} is never closed", open + 1);
        return std::nullopt;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

const std::string& ConsoleArgs::Word(size_t i) const {
  static const std::string kNone;
  return Has(i) ? words_[i + 1] : kNone;
}

int ConsoleArgs::Whole(size_t i, const char* name, int lo, int hi, int fallback) const {
  // The fallback is returned as it is, without the range check.
  if (!Has(i)) return fallback;
  const std::string& word = Word(i);
  long long value = 0;
  const char* end = word.data() + word.size();
  // from_chars takes no leading plus, so +5 is read from its second character.
  auto [stop, ec] = std::from_chars(word.data() + (!word.empty() && word[0] == '+' ? 1 : 0), end, value);
  if (ec != std::errc() || stop != end || word.empty())
    throw Wrong(fmt::format("{} must be a whole number, not \"{}\"", name, word));
  if (value < lo || value > hi) throw Wrong(fmt::format("{} must be from {} to {}, not {}", name, lo, hi, word));
  return static_cast<int>(value);
}

float ConsoleArgs::Decimal(size_t i, const char* name, float lo, float hi) const {
  const std::string& word = Word(i);
  const std::optional<double> value = ParseDecimal(word.size() > 1 && word[0] == '+' ? word.substr(1) : word);
  if (!value) throw Wrong(fmt::format("{} must be a number, not \"{}\"", name, word));
  if (*value < lo || *value > hi) throw Wrong(fmt::format("{} must be from {} to {}, not {}", name, lo, hi, word));
  return static_cast<float>(*value);
}

float ConsoleArgs::Hour(size_t i, const char* name) const {
  const std::string& word = Word(i);
  const size_t colon = word.find(':');
  if (colon == std::string::npos) return Decimal(i, name, 0.0f, 24.0f);
  int hours = -1, minutes = -1;
  const char* begin = word.data();
  const char* mid = begin + colon;
  const char* end = begin + word.size();
  auto [h_end, h_ec] = std::from_chars(begin, mid, hours);
  auto [m_end, m_ec] = std::from_chars(mid + 1, end, minutes);
  // Three characters from the colon on leave two for the minutes: 6:30 gives 6 + 30/60 = 6.5,
  // while 6:5 is refused.
  const bool parsed = h_ec == std::errc() && h_end == mid && m_ec == std::errc() && m_end == end && end - mid == 3;
  // Counting in minutes lets 24:00 (1440) through and stops 24:01 (1441).
  if (!parsed || hours < 0 || minutes < 0 || minutes > 59 || hours * 60 + minutes > 24 * 60)
    throw Wrong(fmt::format("{} must be an hour from 0 to 24 such as 6.5 or 6:30, not \"{}\"", name, word));
  return static_cast<float>(hours) + static_cast<float>(minutes) / 60.0f;
}

ConsoleStop ConsoleArgs::Wrong(const std::string& reason) const {
  std::string text = fmt::format("usage: {}", command_.usage);
  if (!reason.empty()) text += "; " + reason;
  return {ConsoleAnswer::Error(std::move(text))};
}

}  // namespace tw
