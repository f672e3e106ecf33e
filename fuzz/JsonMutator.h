#pragma once
// A structure-aware mutator for the JSON targets. Byte flips mostly break the syntax, so the
// loaders' interesting paths (a field of the wrong type, a huge number, a missing child, a
// reference to something else) would stay rare; this changes one value of the document and
// writes it back, and leaves the rest to libFuzzer's own mutations so the parsing is fuzzed too.
// Inputs of several lines (replay scripts) have one of their lines changed.
#include <cstddef>
#include <cstdint>

namespace tw::fuzz {

size_t MutateJson(uint8_t* data, size_t size, size_t max_size, unsigned int seed);

}  // namespace tw::fuzz

// Defines libFuzzer's custom mutator hook as MutateJson, for a target's own source file.
#define TW_FUZZ_JSON_MUTATOR                                                                      \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,          \
                                            unsigned int seed) {                                  \
    return tw::fuzz::MutateJson(data, size, max_size, seed);                                      \
  }
