#pragma once
#include <cstdint>

namespace tw::engine {

// 32 layers, bit n for layer n. Designers write a number or a list of layer numbers.
struct LayerMask {
  uint32_t bits = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace tw::engine
