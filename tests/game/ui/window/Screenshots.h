#pragma once
// What the window tests share: where a screenshot goes (TW_TEST_OUTPUT_DIR when set, else a
// temporary file the test removes) and counting the pixels of a region that pass a test.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ui/UIRect.h"
#include "engine/render/Image.h"

namespace tw::test {

inline std::filesystem::path OutputPath(const std::string& name) {
  if (const char* dir = std::getenv("TW_TEST_OUTPUT_DIR")) return std::filesystem::path(dir) / name;
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

// Keeps the screenshot only when the run asked for them.
inline void DropUnlessKept(const std::filesystem::path& path) {
  if (!std::getenv("TW_TEST_OUTPUT_DIR")) std::filesystem::remove(path);
}

template <class F>
int Count(const engine::Image& img, const engine::Rect2& r, F&& test) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(img.height, static_cast<int>(r.max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(img.width, static_cast<int>(r.max.x)); ++x)
      if (test(img.At(x, y))) ++n;
  return n;
}

}  // namespace tw::test
