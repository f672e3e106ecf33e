#pragma once
// Bounded little-endian cursor over untrusted bytes: every read checks what is left and fails
// instead of reading past the end. The caller turns a failure into its own message.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace tw::engine::nrbf {

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> bytes) : p_(bytes.data()), begin_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

  bool U8(uint8_t& v) {
    if (p_ == end_) return false;
    v = *p_++;
    return true;
  }
  bool I32(int32_t& v) { return Fixed(&v, 4); }
  bool I64(int64_t& v) { return Fixed(&v, 8); }
  bool U64(uint64_t& v) { return Fixed(&v, 8); }
  bool F32(float& v) { return Fixed(&v, 4); }
  bool F64(double& v) { return Fixed(&v, 8); }
  bool Fixed(void* out, size_t n) {
    if (Remaining() < n) return false;
    std::memcpy(out, p_, n);
    p_ += n;
    return true;
  }

  // A length-prefixed string; the view points into the input. The prefix is at most five bytes
  // and the length can never exceed what is left, so a damaged prefix cannot ask for more.
  bool String(std::string_view& out) {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (p_ == end_ || shift > 28) return false;
      const uint8_t b = *p_++;
      n |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (n > Remaining()) return false;
    out = std::string_view(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }

 private:
  const uint8_t* p_ = nullptr;
  const uint8_t* begin_ = nullptr;
  const uint8_t* end_ = nullptr;
};

}  // namespace tw::engine::nrbf
