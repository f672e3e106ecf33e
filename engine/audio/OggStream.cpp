/*
 * Decodes an Ogg Vorbis file held in memory into interleaved 16-bit samples, a piece at a time.
 * Both constructors end in Open, which sets the channel count and sample rate that Read depends
 * on. When it fails, the decoder pointer is null and the error text holds the reason.
 */
#include "engine/audio/OggStream.h"

#include <algorithm>
#include <climits>
#include <utility>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tw::engine {

OggStream::OggStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) { Open(); }

OggStream::OggStream(std::shared_ptr<const std::vector<std::uint8_t>> file) : file_(std::move(file)) {
  // A null file leaves the view empty, which Open turns into an error.
  if (file_) bytes_ = std::span<const std::uint8_t>(*file_);
  Open();
}

OggStream::~OggStream() { Close(); }

void OggStream::Open() {
  Close();
  error_.clear();
  if (bytes_.empty() || bytes_.size() > static_cast<std::size_t>(INT_MAX)) {
    error_ = "not a readable Ogg Vorbis stream";
    return;
  }
  // Allocated once and reused by each later Open. Close has to come first, because the previous
  // decoder lives inside this memory.
  if (!arena_) arena_ = std::make_unique_for_overwrite<char[]>(kArenaBytes);
  stb_vorbis_alloc alloc{arena_.get(), static_cast<int>(kArenaBytes)};
  int code = 0;
  vorbis_ = stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &code, &alloc);
  if (!vorbis_) {
    error_ = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
  channels_ = info.channels;
  sample_rate_ = static_cast<int>(info.sample_rate);
  if (channels_ != 1 && channels_ != 2) {
    error_ = std::to_string(channels_) + " channels (only mono and stereo)";
    Close();
  } else if (sample_rate_ <= 0) {
    error_ = "sample rate " + std::to_string(sample_rate_) + " is out of range";
    Close();
  }
}

void OggStream::Close() {
  if (vorbis_) stb_vorbis_close(vorbis_);
  vorbis_ = nullptr;
}

std::size_t OggStream::StatedFrames() { return vorbis_ ? stb_vorbis_stream_length_in_samples(vorbis_) : 0; }

std::size_t OggStream::Read(std::int16_t* out, std::size_t frames) {
  if (!vorbis_ || frames == 0) return 0;
  // stb_vorbis takes the room in samples as an int, so the frames are capped before multiplying:
  // for stereo at 2147483647 / 2 = 1073741823.
  const std::size_t most = static_cast<std::size_t>(INT_MAX) / static_cast<std::size_t>(channels_);
  const int n = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out,
                                                         static_cast<int>(std::min(frames, most) * channels_));
  // The count is per channel, so it is already in frames.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool OggStream::Rewind() {
  // Opened again rather than sought: the arena starts empty and no seek code runs on the file.
  Open();
  return ok();
}

}  // namespace tw::engine
