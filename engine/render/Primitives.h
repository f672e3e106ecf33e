#pragma once
// Built-in meshes. All are unit sized and centred on the origin, Y up:
//   Cube      1 x 1 x 1.
//   Sphere    diameter 1.
//   Cylinder  diameter 1, height 1 (y from -0.5 to 0.5), capped.
//   Capsule   diameter 1, height 2 (y from -1 to 1), like a standing character's collider.
//   Cone      base diameter 1 at y = -0.5, apex at y = 0.5, capped.
//   Plane     1 x 1 on XZ, facing +Y (ground, water, floors).
//   Quad      1 x 1 on XY, facing -Z, the side a camera looking along +Z sees (sprites, icons).
// Round shapes have smooth sides and flat caps; every face has uvs from 0 to 1.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace tw::engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

class Primitives {
 public:
  static Mesh Cube();
  static Mesh Sphere(int segments = 32, int rings = 16);
  static Mesh Cylinder(int segments = 32);
  static Mesh Capsule(int segments = 32, int rings_per_cap = 8);
  static Mesh Cone(int segments = 32);
  static Mesh Plane(int subdivisions = 1);
  static Mesh Quad();

  static Mesh Make(PrimitiveType type);
  // Make, with the round shapes' coarser stand-ins for when they are small on screen
  // (Mesh::coarser): half the segments below 48 pixels of radius, a quarter below 12, an
  // eighth below 4 (a speck, or a small shadow).
  static Mesh MakeWithLevels(PrimitiveType type);
  // One immutable mesh per type (with its levels), shared by everything that draws it so it
  // batches.
  static std::shared_ptr<const Mesh> Shared(PrimitiveType type);

  static std::string_view Name(PrimitiveType type);  // "Cube", "Sphere", ...
  static std::optional<PrimitiveType> FromName(std::string_view name);
};

}  // namespace tw::engine
