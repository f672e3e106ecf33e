/*
 * Builds an answer's fixed line from the typed command, the kind's name and the text, as in "god
 * -> ok: ...".
 */
#include "game/console/ConsoleAnswer.h"

#include <fmt/format.h>

namespace tw {

const char* ConsoleAnswer::KindName() const {
  switch (kind) {
    case Kind::Ok: return "ok";
    case Kind::Refused: return "refused";
    case Kind::Error: return "error";
  }
  return "error";
}

std::string ConsoleAnswer::Line(std::string_view typed) const { return fmt::format("{} -> {}: {}", typed, KindName(), text); }

}  // namespace tw
