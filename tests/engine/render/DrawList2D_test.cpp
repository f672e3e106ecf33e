/*
 * Checks how a 2D draw list turns shapes into vertices, indices and commands. Neighbouring shapes
 * join one command while texture and clip stay the same. Clips form a stack in which each push
 * narrows the one below, and bad triangle input adds nothing.
 */
#include "engine/render/DrawList2D.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace tw::engine {
namespace {

TEST(DrawList2D, SharesACommandUntilTextureOrClipChanges) {
  auto icon = Texture::FromPixels(1, 1, TextureFormat::RGBA8, nullptr);
  DrawList2D list;
  list.AddRect({0, 0}, {10, 10}, glm::vec4(1));
  list.AddRect({10, 0}, {20, 10}, glm::vec4(1));
  list.AddRect({0, 0}, {5, 5}, glm::vec4(1), icon.get());
  list.PushClip({0, 0}, {50, 50});
  list.AddRect({0, 0}, {5, 5}, glm::vec4(1), icon.get());
  list.PopClip();
  list.AddRect({0, 0}, {5, 5}, glm::vec4(1), icon.get());
  ASSERT_EQ(list.commands.size(), 4u);
  // Two rectangles at 6 indices each share the first command.
  EXPECT_EQ(list.commands[0].index_count, 12u);
  EXPECT_EQ(list.commands[1].first_index, 12u);
  EXPECT_EQ(list.commands[2].clip, glm::vec4(0, 0, 50, 50));
  // A negative width marks a command without a clip.
  EXPECT_LT(list.commands[3].clip.z, 0.0f);
  EXPECT_EQ(list.vertices.size(), 20u);
}

TEST(DrawList2D, NestedClipsIntersect) {
  DrawList2D list;
  list.PushClip({10, 10}, {100, 100});
  list.PushClip({50, 0}, {200, 60});
  list.AddRect({0, 0}, {1, 1}, glm::vec4(1));
  // x overlaps from 50 to 100 and y from 10 to 60, stored as corner and size: (50, 10, 50, 50).
  EXPECT_EQ(list.commands.back().clip, glm::vec4(50, 10, 50, 50));
  list.PushClip({500, 500}, {600, 600});
  list.AddRect({0, 0}, {1, 1}, glm::vec4(1));
  EXPECT_EQ(list.commands.back().clip.z, 0.0f);  // disjoint: nothing shows
}

TEST(DrawList2D, MalformedTrianglesAreDroppedWhole) {
  DrawList2D list;
  const std::vector<Vertex2D> verts(3, Vertex2D{{0, 0}, {0, 0}, glm::vec4(1)});
  // Index 3 is past the three vertices; the next call's two indices make no whole triangle.
  list.AddTriangles(verts, {0, 1, 3});
  list.AddTriangles(verts, {0, 1});
  EXPECT_TRUE(list.indices.empty());
  EXPECT_TRUE(list.vertices.empty());
  list.AddTriangles(verts, {0, 1, 2});
  EXPECT_EQ(list.commands.at(0).index_count, 3u);
}

}  // namespace
}  // namespace tw::engine
