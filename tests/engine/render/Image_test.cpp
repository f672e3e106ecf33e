/*
 * Checks reading and writing pictures: a PNG goes to disk and back unchanged, while input that
 * cannot be read gives an empty result or null instead of a crash. Bad and oversized pictures are
 * built by hand as bytes, so the tests need no picture files of their own.
 */
#include "engine/render/Image.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/Texture.h"

namespace tw::engine {
namespace {

std::filesystem::path TempPath(const char* name) {
  // The process id keeps test runs going on at the same time from sharing a file.
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(Image, PngRoundTripKeepsPixelsAndOrientation) {
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  // Marks the corner opposite the first pixel with another colour and alpha, so a flipped or
  // mirrored picture cannot compare equal.
  image.Set(2, 1, {0, 0, 255, 128});
  const auto path = TempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(image.SavePng(path, &error)) << error;
  std::optional<Image> back = Image::Load(path, &error);
  // Removed before the assertion, which would end the test on failure and leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(Image, UnreadableFilesAreErrorsNotCrashes) {
  std::string error;
  EXPECT_FALSE(Image::Load("/nonexistent/x.png", &error).has_value());
  EXPECT_NE(error.find("/nonexistent/x.png"), std::string::npos);

  const auto path = TempPath("garbage.png");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Load
  // reads them.
  std::ofstream(path) << "\x89PNG but not really";
  EXPECT_FALSE(Image::Load(path, &error).has_value());
  EXPECT_EQ(Texture::Load(path), nullptr);
  std::filesystem::remove(path);

  // A side of 0: no picture, not an empty one (stb_image would hand back a buffer for it).
  for (const std::string pnm : {"P5\n0 1\n255\n", "P6\n3 0\n255\n", "P5555#\n0\n255\n"}) {
    EXPECT_FALSE(Image::Decode(pnm.data(), pnm.size(), &error)) << pnm;
  }

  EXPECT_FALSE(Image().SavePng(TempPath("empty.png"), &error));
  EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/out.png", &error));
}

// Low byte first: 4097 is 0x1001 and gives 01 10.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// High byte first: 5000 is 0x1388 and gives 00 00 13 88.
std::string Be32(int v) {
  return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>(v & 0xFF)};
}

// A header that claims a huge picture is refused from the header alone, whatever the format:
// stb_image would take seconds to fill it from nothing.
TEST(Image, HeadersDeclaringHugePicturesAreRefusedBeforeDecoding) {
  const std::string png_signature("\x89PNG\r\n\x1a\n", 8);
  // The length 13 counts the two 4-byte sides and the 5 bytes after them. Strings holding zero
  // bytes need an explicit length, or they would end at the first zero.
  auto png = [&](int w, int h) { return png_signature + Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5) + Be32(0); };
  auto tga = [](int w, int h) { return std::string("\0\0\x0a", 3) + std::string(9, '\0') + Le16(w) + Le16(h) + "\x20\x08"; };
  auto gif = [](int w, int h) { return "GIF89a" + Le16(w) + Le16(h) + std::string("\0\0\0", 3); };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each side is held to the limit by itself: 1 by 5000 is refused although it has few pixels.
  for (const Case& c : {Case{"png wide", png(100000, 1)}, Case{"png tall", png(1, 5000)}, Case{"rle tga", tga(8192, 8192)},
                        Case{"gif", gif(4097, 16)}, Case{"pnm", "P6\n1 60000\n255\n"}}) {
    std::string error;
    EXPECT_FALSE(Image::Decode(c.bytes.data(), c.bytes.size(), &error)) << c.what;
    EXPECT_NE(error.find("is larger than 4096x4096"), std::string::npos) << c.what << ": " << error;
  }
  // Under the limit the same headers go on to the decoder.
  const std::string small("P6\n2 1\n255\n\xff\0\0\0\0\xff", 17);
  std::string error;
  std::optional<Image> image = Image::Decode(small.data(), small.size(), &error);
  ASSERT_TRUE(image) << error;
  // The 17 bytes are an 11-byte header and two RGB pixels; with no alpha stored, it reads as 255.
  EXPECT_EQ(image->At(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(image->At(1, 0), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
}  // namespace tw::engine
