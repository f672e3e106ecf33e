#include "engine/audio/OggDecoder.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/OggStream.h"

namespace tw::engine {
namespace {

// Longer than any tune of ours; a stream that decodes past it is refused, not grown without end.
constexpr double kMaxSeconds = 600.0;
// stb_vorbis keeps the vendor and every comment in its arena as well. A header that could not fit
// there leaves it with a half-built comment list that it then reads through.
constexpr std::size_t kMaxCommentBytes = OggStream::kArenaBytes / 4;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Page {
  std::uint8_t flags = 0;
  std::span<const std::uint8_t> segments;  // the lacing values
  std::span<const std::uint8_t> body;
  std::size_t end = 0;                     // where the next page starts
};

constexpr std::uint8_t kContinuedPacket = 1;

// One whole page at `at`, or false when its header or body runs past the end of the file.
bool ReadPage(std::span<const std::uint8_t> bytes, std::size_t at, Page& page) {
  if (bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0) return false;
  const std::size_t count = bytes[at + 26];
  if (bytes.size() - at - 27 < count) return false;
  page.flags = bytes[at + 5];
  page.segments = bytes.subspan(at + 27, count);
  std::size_t body = 0;
  for (std::uint8_t s : page.segments) body += s;
  if (bytes.size() - at - 27 - count < body) return false;
  page.body = bytes.subspan(at + 27 + count, body);
  page.end = at + 27 + count + body;
  return true;
}

// stb_vorbis believes the lengths in the comment header and writes past what it allocated for
// them, so the header is walked here first, the way stb_vorbis will read it: the identification
// header alone on the first page, the comment packet from the start of the second, laced across
// the pages that continue it. An empty string means the file may go to stb_vorbis.
std::string CheckHeaders(std::span<const std::uint8_t> bytes) {
  Page page;
  if (!ReadPage(bytes, 0, page)) return "first Ogg page runs past the end of the file";
  if (page.segments.size() != 1 || page.segments[0] != 30) return "first Ogg page is not a Vorbis identification header";

  std::vector<std::uint8_t> packet;
  bool done = false;
  for (std::size_t at = page.end, pages = 0; !done; at = page.end, ++pages) {
    if (!ReadPage(bytes, at, page)) return "comment header is cut short";
    // An empty page would leave stb_vorbis reading a stale lacing value.
    if (page.segments.empty()) return "empty Ogg page in the headers";
    if (pages > 0 && !(page.flags & kContinuedPacket)) return "comment header is cut short";
    std::size_t offset = 0;
    for (std::uint8_t s : page.segments) {
      packet.insert(packet.end(), page.body.begin() + static_cast<std::ptrdiff_t>(offset),
                    page.body.begin() + static_cast<std::ptrdiff_t>(offset + s));
      offset += s;
      if (s < 255) {
        done = true;
        break;
      }
    }
    if (packet.size() > kMaxCommentBytes) return "comment header is larger than " + std::to_string(kMaxCommentBytes) + " bytes";
  }

  if (packet.size() < 7 || packet[0] != 3 || std::memcmp(&packet[1], "vorbis", 6) != 0)
    return "second packet is not a Vorbis comment header";
  std::size_t pos = 7;
  // The next length in the packet, if it is there and what it counts fits in what is left.
  auto length = [&](std::uint32_t& n, std::size_t unit) {
    if (packet.size() - pos < 4) return false;
    n = ReadU32(&packet[pos]);
    pos += 4;
    return n <= (packet.size() - pos) / unit;
  };
  std::uint32_t vendor = 0, count = 0;
  if (!length(vendor, 1)) return "vendor length in the comment header runs past its end";
  pos += vendor;
  if (!length(count, 4)) return "comment count in the comment header runs past its end";
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t n = 0;
    if (!length(n, 1)) return "comment " + std::to_string(i + 1) + " runs past the end of the comment header";
    pos += n;
  }
  return {};
}

}  // namespace

bool OggDecoder::Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
  if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
    error = "not an Ogg file";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file is too large";
    return false;
  }
  if (std::string why = CheckHeaders(bytes); !why.empty()) {
    error = std::move(why);
    return false;
  }
  OggStream stream(bytes);
  if (!stream.ok()) {
    error = stream.error();
    return false;
  }
  const std::size_t max_frames = static_cast<std::size_t>(kMaxSeconds * stream.sample_rate());
  // The last page's granule position: what the stream says it holds, without decoding it.
  const std::size_t frames = stream.StatedFrames();
  if (frames > max_frames) {
    error = "stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return false;
  }
  out.channels = stream.channels();
  out.sample_rate = stream.sample_rate();
  if (static_cast<double>(frames) >= kStreamSeconds * stream.sample_rate()) {
    out.encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    out.encoded_frames = frames;
    out.samples.clear();
    return true;
  }

  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(4096 * stream.channels()));
  const std::size_t max_samples = max_frames * static_cast<std::size_t>(stream.channels());
  for (;;) {
    const std::size_t n = stream.Read(chunk.data(), 4096);
    if (n == 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n) * stream.channels());
    if (samples.size() > max_samples) break;
  }
  if (samples.size() > max_samples) {
    error = "stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return false;
  }
  if (samples.empty()) {
    error = "stream holds no samples";
    return false;
  }
  out.samples = std::move(samples);
  out.encoded.reset();
  out.encoded_frames = 0;
  return true;
}

}  // namespace tw::engine
