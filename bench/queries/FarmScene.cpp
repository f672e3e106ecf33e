/*
 * Builds a repeatable farm out of primitive colliders in a runtime the caller supplies. Build lays
 * the ground, sets the house and field at fixed coordinates, scatters trees, rocks and crates by
 * rejection sampling, and adds the player last. Fence splits each side of the field into posts and
 * rails, which go through Box like the other box-shaped pieces. The scattering loops share one
 * generator with a constant seed, so adding or reordering a draw shifts everything placed after
 * it.
 */
#include "bench/queries/FarmScene.h"

#include <cmath>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw::bench {
namespace {

using namespace tw::engine;

constexpr int kGround = 0, kBuilding = 1, kNature = 2, kCrops = 3;

void Box(Runtime& rt, glm::vec3 center, glm::vec3 size, int layer, bool trigger = false) {
  Object& o = rt.CreateObject("box");
  o.transform.SetPosition(center);
  o.SetLayer(layer);
  auto& b = o.AddComponent<BoxCollider>();
  b.size = size;
  b.is_trigger = trigger;
}

// A row of posts two units apart with two rails between them; a gate leaves out what lies
// within 1.5 units of gap_at (distance along the row).
void Fence(Runtime& rt, glm::vec3 from, glm::vec3 to, float gap_at = -10.0f) {
  const glm::vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // Rounds down, and step then stretches to fill the row: a length of 5 gives two spans of 2.5.
  // The row must be at least 2 long, or step divides by zero.
  const int posts = static_cast<int>(len / 2.0f);
  const float step = len / static_cast<float>(posts);
  const bool along_x = std::abs(d.x) > std::abs(d.z);
  for (int i = 0; i <= posts; ++i) {
    float at = step * static_cast<float>(i);
    // On a row of 30 with gap_at 15, the posts at 14 and 16 and the rails centred on 15 drop out,
    // opening 14 to 16. The default of -10 removes nothing, as distances start at 0.
    if (std::abs(at - gap_at) >= 1.5f) Box(rt, from + d * (at / len) + glm::vec3(0, 0.5f, 0), {0.2f, 1, 0.2f}, kBuilding);
    float mid = at + step * 0.5f;
    if (i == posts || std::abs(mid - gap_at) < 1.5f) continue;
    // Rails are never rotated, so a row has to run along x or z.
    glm::vec3 rail = along_x ? glm::vec3(step, 0.1f, 0.1f) : glm::vec3(0.1f, 0.1f, step);
    glm::vec3 c = from + d * (mid / len);
    Box(rt, c + glm::vec3(0, 0.4f, 0), rail, kBuilding);
    Box(rt, c + glm::vec3(0, 0.8f, 0), rail, kBuilding);
  }
}

}  // namespace

engine::Object& FarmScene::Build(engine::Runtime& rt) {
  Box(rt, {0, -0.5f, 0}, {100, 1, 100}, kGround);

  // House: four walls with a door, and a roof.
  const glm::vec3 house{20, 0, 20};
  Box(rt, house + glm::vec3(0, 2, -4), {10, 4, 0.3f}, kBuilding);
  Box(rt, house + glm::vec3(-5, 2, 0), {0.3f, 4, 8}, kBuilding);
  Box(rt, house + glm::vec3(5, 2, 0), {0.3f, 4, 8}, kBuilding);
  // This piece and the next cover x offsets -5 to -1 and 1 to 5, leaving a doorway 2 wide.
  Box(rt, house + glm::vec3(-3, 2, 4), {4, 4, 0.3f}, kBuilding);
  Box(rt, house + glm::vec3(3, 2, 4), {4, 4, 0.3f}, kBuilding);
  Box(rt, house + glm::vec3(0, 4.2f, 0), {10.6f, 0.4f, 8.6f}, kBuilding);

  // A fenced field with a gate on its north side.
  const float x0 = -35, x1 = -5, z0 = -35, z1 = -5;
  Fence(rt, {x0, 0, z0}, {x1, 0, z0});
  Fence(rt, {x0, 0, z1}, {x1, 0, z1}, 15.0f);
  Fence(rt, {x0, 0, z0}, {x0, 0, z1});
  Fence(rt, {x1, 0, z0}, {x1, 0, z1});
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 20; ++j) {
      Box(rt, {x0 + 3 + 2.5f * static_cast<float>(i), 0.3f, z0 + 2 + 1.3f * static_cast<float>(j)}, {0.6f, 0.6f, 0.6f},
          kCrops, true);
    }
  }

  // Trees, rocks and crates scattered outside the field and the house.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-48.0f, 48.0f);
  // Tests only the field, the house and the player's start, each with a margin, so scattered
  // things may overlap one another.
  auto free_spot = [&] {
    for (;;) {
      glm::vec3 p{coord(rng), 0, coord(rng)};
      bool in_field = p.x > x0 - 2 && p.x < x1 + 2 && p.z > z0 - 2 && p.z < z1 + 2;
      bool in_house = std::abs(p.x - house.x) < 8 && std::abs(p.z - house.z) < 7;
      bool at_start = std::abs(p.x) < 3 && std::abs(p.z) < 3;
      if (!in_field && !in_house && !at_start) return p;
    }
  };
  for (int i = 0; i < 60; ++i) {
    Object& tree = rt.CreateObject("tree");
    tree.transform.SetPosition(free_spot() + glm::vec3(0, 1.5f, 0));
    tree.SetLayer(kNature);
    auto& trunk = tree.AddComponent<CapsuleCollider>();
    trunk.radius = 0.3f;
    trunk.height = 3.0f;
  }
  std::uniform_real_distribution<float> size(0.5f, 1.0f);
  for (int i = 0; i < 40; ++i) {
    Object& rock = rt.CreateObject("rock");
    float r = size(rng);
    // The centre sits half a radius up, so the rock is partly sunk: radius 0.8 reaches from -0.4
    // to 1.2.
    rock.transform.SetPosition(free_spot() + glm::vec3(0, r * 0.5f, 0));
    rock.SetLayer(kNature);
    rock.AddComponent<SphereCollider>().radius = r;
  }
  for (int i = 0; i < 50; ++i) Box(rt, free_spot() + glm::vec3(0, 0.25f, 0), {0.5f, 0.5f, 0.5f}, kNature);

  Object& player = rt.CreateObject("player");
  player.transform.SetPosition(kPlayerFeet);
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.center = {0, 1, 0};
  auto& rb = player.AddComponent<Rigidbody>();
  rb.use_gravity = false;
  rb.freeze_rotation_x = rb.freeze_rotation_y = rb.freeze_rotation_z = true;
  return player;
}

}  // namespace tw::bench
