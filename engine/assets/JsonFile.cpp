/*
 * Parses JSON text and turns each failure it meets into an empty result plus one DataError. Read
 * loads the whole file into memory and hands the text to Parse. EscapeKey stands apart and serves
 * callers that build JSON paths out of keys.
 */
#include "engine/assets/JsonFile.h"

#include <fstream>
#include <sstream>

namespace tw::engine {

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, const std::string& shown,
                                             std::vector<DataError>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({shown, "", "cannot open the file"});
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    errors.push_back({shown, "", "cannot read the file"});
    return std::nullopt;
  }
  // An empty file gets this far and is reported by Parse as malformed.
  return Parse(text.str(), shown, errors);
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, const std::string& shown,
                                              std::vector<DataError>& errors) {
  try {
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // The library counts bytes; designers count lines.
    size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // Cuts the library's own prefix, which would state the position a second time.
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    errors.push_back({shown, "", "malformed JSON at line " + std::to_string(line) + ", column " +
                                     std::to_string(column) + ": " + what});
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond the range of a double ("1e400") is an out_of_range to the library, not a
    // parse error, but the file is just as unusable.
    std::string what = e.what();
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    errors.push_back({shown, "", "malformed JSON: " + what});
    return std::nullopt;
  }
}

// One pass over the input, so the '~' written for a '/' is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string JsonFile::EscapeKey(const std::string& key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

}  // namespace tw::engine
