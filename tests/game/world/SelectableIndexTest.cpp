// The index of active selectables must answer every nearest query exactly as walking the active
// list does. Random worlds build ties on purpose: positions on a lattice of cell borders,
// duplicated positions, query points on the lattice and ranges equal to a candidate's distance;
// between query rounds objects move every way they can, switch, hide and die, and surfaces'
// boxes move, grow, shrink and leave the physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/world/WorldFixture.h"

namespace tw {
namespace {

using test::TestMenuAction;
using test::WorldFixture;

struct IndexedQueries : WorldFixture {
  TestMenuAction action;
  GroupData groups[3];
  std::mt19937 rng;
  std::vector<engine::Ref<Selectable>> made;
  std::vector<engine::Ref<engine::Object>> carts;  // parents that carry selectables
  std::vector<engine::Ref<engine::Object>> parts;  // box colliders on children of surfaces
  std::vector<engine::Ref<engine::BoxCollider>> boxes;
  int names = 0;

  IndexedQueries() { Pointer(); }
  ~IndexedQueries() override { Selectable::linear_queries = false; }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

  // Mostly on the lattice of cell borders or half units, so that many distances are equal.
  float Coord() {
    switch (Below(4)) {
      case 0: return 4.0f * static_cast<float>(Below(13) - 6);
      case 1: return 0.5f * static_cast<float>(Below(97) - 48);
      default: return Uniform(-26.0f, 26.0f);
    }
  }
  glm::vec3 Spot() {
    const float y = Chance(0.7f) ? 0.0f : Uniform(-3.0f, 3.0f);
    return {Coord(), y, Coord()};
  }
  // Objects without colliders may also go where no cell reaches.
  glm::vec3 WildSpot() {
    switch (Below(12)) {
      case 0: return {1.5e9f, 0.0f, Coord()};
      case 1: return {Coord(), 0.0f, -2.0e8f};
      case 2: return {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
      default: return Spot();
    }
  }
  std::vector<Selectable*> Live() {
    std::vector<Selectable*> live;
    for (auto& ref : made)
      if (Selectable* s = ref.Get()) live.push_back(s);
    return live;
  }
  Selectable* AnyLive() {
    std::vector<Selectable*> live = Live();
    return live.empty() ? nullptr : live[static_cast<size_t>(Below(static_cast<int>(live.size())))];
  }
  engine::BoxCollider* AnyBox() {
    return boxes.empty() ? nullptr : boxes[static_cast<size_t>(Below(static_cast<int>(boxes.size())))].Get();
  }
  engine::Object* AnyCart() { return carts[static_cast<size_t>(Below(static_cast<int>(carts.size())))].Get(); }
  bool HasBody(const Selectable& s) { return s.object().GetComponentInChildren<engine::Collider>(true) != nullptr; }

  Selectable& Make() {
    const bool boxed = Chance(0.25f);
    const bool body = boxed && Chance(0.2f);
    Selectable& s = Place("s" + std::to_string(names++), Spot(), [&](Selectable& sel) {
      sel.type = std::vector{SelectableType::Interact, SelectableType::InteractSurface, SelectableType::CantInteract,
                             SelectableType::CantSelect}[static_cast<size_t>(Below(4))];
      sel.surface = Chance(boxed ? 0.7f : 0.1f);
      if (Chance(0.5f)) sel.actions = {&action};
      for (GroupData& g : groups)
        if (Chance(0.4f)) sel.groups.push_back(&g);
      if (!boxed) return;
      // The box on the object itself or on a child part that moves on its own.
      engine::Object& holder = Chance(0.5f) ? sel.object() : rt.CreateObject("part", &sel.object());
      auto& box = holder.AddComponent<engine::BoxCollider>();
      box.size = {Uniform(0.5f, 9.0f), Uniform(0.5f, 2.0f), Uniform(0.5f, 9.0f)};
      box.center = {Uniform(-5.0f, 5.0f), 0.0f, Uniform(-5.0f, 5.0f)};
      if (&holder != &sel.object()) parts.emplace_back(&holder);
      boxes.emplace_back(&box);
      if (body) sel.object().AddComponent<engine::Rigidbody>();
    });
    if (Chance(0.2f)) s.onUse.Add([](PlayerCharacter*) {});
    if (Chance(0.2f)) s.GetTransform().SetParent(&AnyCart()->transform, Chance(0.5f));
    if (auto* rb = s.object().GetComponent<engine::Rigidbody>()) rb->SetVelocity({Uniform(-20, 20), 0, Uniform(-20, 20)});
    made.emplace_back(&s);
    return s;
  }

  void Build(int count) {
    for (int i = 0; i < 3; ++i) {
      engine::Object& cart = rt.CreateObject("cart");
      cart.transform.SetPosition(Spot());
      carts.emplace_back(&cart);
    }
    for (int i = 0; i < count; ++i) {
      Selectable& s = Make();
      // Exactly where an earlier one stands.
      if (i > 0 && Chance(0.15f)) s.GetTransform().SetPosition(made[static_cast<size_t>(Below(i))]->GetPosition());
    }
  }

  void Mutate() {
    Selectable* s = AnyLive();
    if (!s) {
      Make();
      return;
    }
    engine::Transform& t = s->GetTransform();
    switch (Below(18)) {
      case 0: t.SetPosition(HasBody(*s) ? Spot() : WildSpot()); break;
      case 1: t.SetLocalPosition(Spot()); break;
      case 2:
        if (Selectable* other = AnyLive(); other && (!HasBody(*s) || SelectableIndex::Covers(other->GetPosition())))
          t.SetPosition(other->GetPosition());
        break;
      case 3: {
        engine::Object* cart = AnyCart();
        cart->transform.SetPositionAndRotation(Spot(), engine::Transform::Euler({0, Uniform(0, 360), 0}));
        break;
      }
      case 4: t.SetParent(Chance(0.5f) ? &AnyCart()->transform : nullptr, Chance(0.5f)); break;
      case 5: s->SetActive(!s->is_active, Chance(0.5f)); break;
      case 6:  // back at the list's end
        s->SetActive(false, false);
        s->SetActive(true, false);
        break;
      case 7: s->object().SetActive(!s->object().IsActiveSelf()); break;
      case 8: s->SetEnabled(!s->IsEnabled()); break;
      case 9: rt.DestroyImmediate(s->object()); break;
      case 10:  // at the frame's end
        if (Chance(0.5f))
          rt.Destroy(s->object());
        else
          rt.Destroy(*s);
        break;
      case 11: {
        GroupData* g = &groups[Below(3)];
        if (Chance(0.5f))
          s->AddGroup(g);
        else
          s->RemoveGroup(g);
        break;
      }
      case 12:
        s->is_hovered = !s->is_hovered;
        Hover(*s, s->is_hovered);  // so that a frame keeps it
        break;
      case 14:
      case 15:
        if (engine::BoxCollider* box = AnyBox()) {
          // Reaches the world at Refresh, at a sync or at the box's next move; both ways read it
          // from the world.
          if (Chance(0.5f))
            box->size = {Uniform(0.1f, 30.0f), Uniform(0.5f, 2.0f), Uniform(0.1f, 30.0f)};
          else
            box->center = {Uniform(-12.0f, 12.0f), 0.0f, Uniform(-12.0f, 12.0f)};
          if (Chance(0.6f)) box->Refresh();
          if (Chance(0.2f)) engine::Physics::SyncTransforms();
        }
        break;
      case 16:
        if (engine::BoxCollider* box = AnyBox()) {
          if (Chance(0.5f))
            box->SetEnabled(!box->IsEnabled());
          else
            box->object().SetActive(!box->object().IsActiveSelf());
        }
        break;
      default:
        if (!parts.empty())
          if (engine::Object* part = parts[static_cast<size_t>(Below(static_cast<int>(parts.size())))].Get())
            part->transform.SetLocalPosition({Uniform(-6, 6), 0, Uniform(-6, 6)});
        Make();
        break;
    }
  }

  glm::vec3 QueryPoint() {
    switch (Below(10)) {
      case 0: if (Selectable* s = AnyLive()) return s->GetPosition(); break;
      case 1: return {4.0f * static_cast<float>(Below(13) - 6), 0.0f, 4.0f * static_cast<float>(Below(13) - 6)};
      case 2: return {Uniform(-400, 400), 0.0f, Uniform(-400, 400)};
      case 3:
        // Nearer to the farthest objects than to the farm, or beyond every cell.
        if (Chance(0.5f)) return {9.9e8f, 0.0f, Coord()};
        return {std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
      default: break;
    }
    return Spot();
  }
  float Range(glm::vec3 q) {
    switch (Below(8)) {
      case 0: return 999.0f;
      case 1: return std::numeric_limits<float>::infinity();
      case 2: return std::vector{0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}[static_cast<size_t>(Below(3))];
      case 3:
      case 4:
        // Exactly some candidate's distance: it must lose to the exclusive range.
        if (Selectable* s = AnyLive()) return glm::distance(s->GetPosition(), q);
        return 5.0f;
      default: return Uniform(0.0f, 30.0f);
    }
  }

  template <class Query>
  void ExpectSame(const Query& query, const std::string& what) {
    Selectable::linear_queries = true;
    Selectable* walked = query();
    Selectable::linear_queries = false;
    Selectable* indexed = query();
    EXPECT_EQ(indexed, walked) << what << ": index found " << (indexed ? indexed->object().name : "none")
                               << ", the walk " << (walked ? walked->object().name : "none");
  }

  void CompareQueries(const std::string& round, int count) {
    for (int i = 0; i < count; ++i) {
      const glm::vec3 q = QueryPoint();
      const float range = Range(q);
      const GroupData* group = &groups[Below(3)];
      std::vector<const GroupData*> some;
      for (GroupData& g : groups)
        if (Chance(0.4f)) some.push_back(&g);
      std::ostringstream where;
      where << round << " query " << i << " at (" << q.x << ", " << q.y << ", " << q.z << ") range " << range;
      const std::string at = where.str();
      ExpectSame([&] { return Selectable::GetNearest(q, range); }, at + " GetNearest");
      ExpectSame([&] { return Selectable::GetNearestHover(q, range); }, at + " GetNearestHover");
      ExpectSame([&] { return Selectable::GetNearestAutoInteract(q, range); }, at + " GetNearestAutoInteract");
      ExpectSame([&] { return Selectable::GetNearestGroup(group, q, range); }, at + " GetNearestGroup");
      ExpectSame([&] { return Selectable::GetNearestGroup(some, q, range); }, at + " GetNearestGroup(list)");
    }
  }
};

TEST_F(IndexedQueries, AnswerAsTheWalkOverTheActiveListOnRandomWorlds) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    rng.seed(seed);
    Build(120);
    for (int round = 0; round < 12; ++round) {
      const std::string name = "seed " + std::to_string(seed) + " round " + std::to_string(round);
      CompareQueries(name, 30);
      for (int m = Below(25); m >= 0; --m) Mutate();
      if (Chance(0.4f)) rt.Frame(0.05f);  // bodies fall and slide, deferred destruction happens
      ExpectInvariant();
      if (HasFailure()) return;
    }
    for (auto& ref : made)
      if (Selectable* s = ref.Get()) rt.DestroyImmediate(s->object());
    for (auto& cart : carts)
      if (cart) rt.DestroyImmediate(*cart.Get());
    made.clear();
    carts.clear();
    parts.clear();
    boxes.clear();
    Pointer().raycast_list.clear();
  }
}

// The entry in the searcher's own cell is met first, but the earlier entry, one cell over and as
// near, keeps the tie; a re-entry turns it round.
TEST_F(IndexedQueries, ATieAcrossCellsGoesToTheEarlierEntry) {
  Selectable& west = Place("west", {-1, 0, 0.5f});
  Selectable& east = Place("east", {1, 0, 0.5f});
  const glm::vec3 searcher{0.0f, 0.0f, 0.5f};  // on a cell border, in east's cell
  EXPECT_EQ(Selectable::GetNearest(searcher, 5.0f), &west);
  west.SetActive(false, false);
  west.SetActive(true, false);
  EXPECT_EQ(Selectable::GetNearest(searcher, 5.0f), &east);
  EXPECT_EQ(Selectable::GetNearest(searcher, 1.0f), nullptr);
}

// Moves the index hears of only through the transforms: a parent carried away, and a body
// moved by the physics step.
TEST_F(IndexedQueries, ObjectsCarriedByAParentOrByPhysicsAreFoundWhereTheyAre) {
  engine::Object& cart = rt.CreateObject("cart");
  Selectable& crate = Place("crate", {0, 0, 0});
  crate.GetTransform().SetParent(&cart.transform);
  Selectable& ball = Place("ball", {0, 0, 40}, [](Selectable& s) {
    s.object().AddComponent<engine::BoxCollider>();
    s.object().AddComponent<engine::Rigidbody>().use_gravity = false;
  });
  ball.object().GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -50});
  EXPECT_EQ(Selectable::GetNearest({0, 0, 0}, 5.0f), &crate);

  cart.transform.SetPosition({30, 0, 0});
  for (int i = 0; i < 20; ++i) rt.Frame(0.02f);  // the ball crosses the origin
  EXPECT_EQ(Selectable::GetNearest({30, 0, 0}, 5.0f), &crate);
  const glm::vec3 rolled = ball.GetPosition();
  EXPECT_LT(rolled.z, 35.0f);
  EXPECT_EQ(Selectable::GetNearest(rolled, 1.0f), &ball);
  EXPECT_EQ(Selectable::GetNearest({0, 0, 40}, 4.0f), nullptr);
}

// A surface is measured to its box: one far off whose box grows, is moved or comes back into the
// world towards the searcher is found by its box, at once, and by the walk alike; one whose box
// moves away is not.
TEST_F(IndexedQueries, ASurfaceIsFoundByItsBoxAsTheBoxChanges) {
  Selectable& near = Place("near", {3, 0, 0});
  engine::BoxCollider* box = nullptr;
  Selectable& field = Place("field", {40, 0, 0}, [&](Selectable& s) {
    s.surface = true;
    box = &s.object().AddComponent<engine::BoxCollider>();
    box->size = {2, 1, 2};
  });
  near.actions = {&action};
  field.actions = {&action};
  const auto found = [&](Selectable* expected, const char* what) {
    for (bool linear : {true, false}) {
      Selectable::linear_queries = linear;
      EXPECT_EQ(Selectable::GetNearestAutoInteract({0, 0, 0}, 999.0f), expected) << what << (linear ? ", walk" : "");
    }
    Selectable::linear_queries = false;
  };
  found(&near, "a small box far off");
  box->size = {80, 1, 2};
  box->Refresh();
  found(&field, "grown over the searcher: 0 and the surfaces' 2 beat 3");
  box->size = {2, 1, 2};
  box->center = {-38.5f, 0, 0};
  box->Refresh();
  found(&field, "moved to 0.5 off: 2.5 beats 3");
  box->SetEnabled(false);
  found(&near, "out of the world: measured from its position");
  box->SetEnabled(true);
  found(&field, "back in the world");
  field.GetTransform().SetPosition({80, 0, 0});
  found(&field, "moved, the box where the physics has it until it syncs");
  engine::Physics::SyncTransforms();
  found(&near, "synced");
}

}  // namespace
}  // namespace tw
