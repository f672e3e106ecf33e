#include "engine/render/Image.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/Texture.h"

namespace tw::engine {
namespace {

std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

TEST(Image, PngRoundTripKeepsPixelsAndOrientation) {
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(2, 1, {0, 0, 255, 128});
  const auto path = TempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(image.SavePng(path, &error)) << error;
  std::optional<Image> back = Image::Load(path, &error);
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
  std::ofstream(path) << "\x89PNG but not really";
  EXPECT_FALSE(Image::Load(path, &error).has_value());
  EXPECT_EQ(Texture::Load(path), nullptr);
  std::filesystem::remove(path);

  EXPECT_FALSE(Image().SavePng(TempPath("empty.png"), &error));
  EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/out.png", &error));
}

}  // namespace
}  // namespace tw::engine
