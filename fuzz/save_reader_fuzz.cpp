// libFuzzer target for the save reader, on the game's own save records. Whatever the bytes,
// reading must end in a record or a reason, within the sanitisers' limits. A record that reads
// must also write back into bytes that read again and write the same: the reader accepts
// nothing the writer cannot reproduce.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/core/SaveSchemas.h"

using tw::engine::nrbf::Deserialize;
using tw::engine::nrbf::Reader;
using tw::engine::nrbf::Serialize;
using tw::engine::nrbf::Writer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Reader reader;
  static Writer writer;
  tw::PlayerData record;
  if (!Deserialize(reader, std::span(data, size), record)) {
    if (reader.Error().empty()) std::abort();
    return 0;
  }
  const auto first = Serialize(writer, record);
  const std::vector<uint8_t> written(first.begin(), first.end());
  tw::PlayerData again;
  if (!Deserialize(reader, written, again)) std::abort();
  const auto second = Serialize(writer, again);
  if (std::vector<uint8_t>(second.begin(), second.end()) != written) std::abort();
  return 0;
}
