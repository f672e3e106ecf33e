// Damaged saves: every prefix and a sweep of byte flips of real files must come back as a read
// error or a record, never a crash, a hang or a runaway allocation (the sanitiser run checks).
#include <gtest/gtest.h>

#include <random>

#include "tests/interop/MonoHarness.h"
#include "tests/interop/RichRecord.h"

namespace tw::interop {
namespace {

using engine::nrbf::Deserialize;
using engine::nrbf::Reader;
using engine::nrbf::Serialize;
using engine::nrbf::Writer;

std::vector<std::vector<uint8_t>> RealFiles() {
  Writer w;
  const auto ours = Serialize(w, MakeRichRecord());
  return {MonoHarness::Load(TW_INTEROP_DATA "/mono_rich.nrbf"), MonoHarness::Load(TW_INTEROP_DATA "/mono_sparse.nrbf"),
          {ours.begin(), ours.end()}};
}

TEST(DamagedSave, TheCommittedMonoFilesRead) {
  for (const auto& bytes : RealFiles()) {
    ASSERT_GT(bytes.size(), 1000u);
    PlayerData d;
    Reader r;
    EXPECT_TRUE(Deserialize(r, bytes, d)) << r.Error();
  }
}

TEST(DamagedSave, EveryPrefixFailsWithAReason) {
  Reader r;
  for (const auto& bytes : RealFiles()) {
    for (size_t n = 0; n < bytes.size(); ++n) {
      PlayerData d;
      ASSERT_FALSE(Deserialize(r, std::span(bytes.data(), n), d)) << "prefix of " << n << " bytes read";
      ASSERT_FALSE(r.Error().empty());
    }
  }
}

TEST(DamagedSave, ByteFlipsNeverCrash) {
  Reader r;
  std::mt19937 random(5);
  size_t failures = 0, reads = 0;
  for (auto bytes : RealFiles()) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      for (const uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, static_cast<uint8_t>(random() | 1)}) {
        bytes[i] ^= flip;
        PlayerData d;
        const bool ok = Deserialize(r, bytes, d);
        ok ? ++reads : ++failures;
        ASSERT_TRUE(ok || !r.Error().empty());
        bytes[i] ^= flip;
      }
    }
  }
  // Most flips hit names, types and structure; some hit plain values and read fine.
  EXPECT_GT(failures, 0u);
  EXPECT_GT(reads, 0u);
}

}  // namespace
}  // namespace tw::interop
