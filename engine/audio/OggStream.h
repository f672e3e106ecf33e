#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace tw::engine {

// An Ogg Vorbis file decoded a piece at a time (stb_vorbis): the whole of a short clip at load,
// a long one while a voice plays it. The bytes must have passed OggDecoder's header check.
class OggStream {
 public:
  // stb_vorbis works inside this arena instead of the heap: a damaged file then cannot leak what
  // the decoder allocated before it gave up, and its memory use is bounded.
  static constexpr std::size_t kArenaBytes = 4u * 1024u * 1024u;

  // The bytes must outlive the stream.
  explicit OggStream(std::span<const std::uint8_t> bytes);
  // Keeps the file alive itself.
  explicit OggStream(std::shared_ptr<const std::vector<std::uint8_t>> file);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // False with a reason when the file cannot be decoded (or has neither one nor two channels).
  bool ok() const { return vorbis_ != nullptr; }
  const std::string& error() const { return error_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }

  // The length the last page states, in frames; 0 when it states none.
  std::size_t StatedFrames();
  // Up to `frames` frames into out (room for frames * channels samples); fewer at the end, none
  // past it or at a packet that cannot be decoded.
  std::size_t Read(std::int16_t* out, std::size_t frames);
  // Back to the first frame; false when the file cannot be opened again.
  bool Rewind();

 private:
  void Open();
  void Close();

  std::shared_ptr<const std::vector<std::uint8_t>> file_;
  std::span<const std::uint8_t> bytes_;
  std::unique_ptr<char[]> arena_;
  stb_vorbis* vorbis_ = nullptr;
  int channels_ = 0;
  int sample_rate_ = 0;
  std::string error_;
};

}  // namespace tw::engine
