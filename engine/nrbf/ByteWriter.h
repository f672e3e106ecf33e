#pragma once
// Growable little-endian output buffer. Everything inline: the writer calls these per value.
#include <cstdint>
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace tw::engine::nrbf {

class ByteWriter {
 public:
  void Reserve(size_t n) {
    if (n > capacity_) Regrow(n);
  }
  void Clear() { size_ = 0; }
  size_t Size() const { return size_; }
  const uint8_t* Data() const { return bytes_.get(); }
  std::span<const uint8_t> Bytes() const { return {bytes_.get(), size_}; }

  void U8(uint8_t v) { *Grow(1) = v; }
  void I32(int32_t v) { Raw(&v, 4); }
  void I64(int64_t v) { Raw(&v, 8); }
  void F32(float v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Raw(const void* p, size_t n) { std::memcpy(Grow(n), p, n); }
  // A record type with its object id (and a second int32), the most common record openings.
  void Record(uint8_t type, int32_t id) {
    uint8_t* p = Grow(5);
    p[0] = type;
    std::memcpy(p + 1, &id, 4);
  }
  void Record(uint8_t type, int32_t id, int32_t second) {
    uint8_t* p = Grow(9);
    p[0] = type;
    std::memcpy(p + 1, &id, 4);
    std::memcpy(p + 5, &second, 4);
  }

  // A length-prefixed string: the byte count as a 7-bit variable-length integer, then UTF-8.
  void String(std::string_view s) {
    uint8_t* p = Grow(5 + s.size());
    uint32_t n = static_cast<uint32_t>(s.size());
    uint8_t* start = p;
    while (n >= 0x80) {
      *p++ = static_cast<uint8_t>(n | 0x80);
      n >>= 7;
    }
    *p++ = static_cast<uint8_t>(n);
    std::memcpy(p, s.data(), s.size());
    size_ -= 5 - static_cast<size_t>(p - start);
  }

 private:
  uint8_t* Grow(size_t n) {
    if (size_ + n > capacity_) Regrow(std::max(capacity_ * 2, size_ + n + 4096));
    uint8_t* p = bytes_.get() + size_;
    size_ += n;
    return p;
  }
  // Not a vector: growing a vector zero-fills memory that is about to be overwritten anyway.
  void Regrow(size_t capacity) {
    std::unique_ptr<uint8_t[]> bigger(new uint8_t[capacity]);
    if (size_) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    capacity_ = capacity;
  }

  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swaps here");

}  // namespace tw::engine::nrbf
