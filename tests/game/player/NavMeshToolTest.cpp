/*
 * Runs path requests over ground built from a few boxes. A NavMeshToolPath carries the end points
 * in and the result out. CalculatePath handles a request in one call, while CalculateThread and
 * DoCalculatePath work on requests the test has queued itself. The queue is reached statically and
 * not through the fixture, so each test takes out as many requests as it puts in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/NavMeshTool.h"

using namespace tw;
using tw::engine::BoxCollider;

namespace {

// A bit mask, not an index: this is bit 0, and the 1 << 4 (16) used further down shares no bit
// with it.
constexpr int32_t kWalkable = 1;

// A 20 x 20 yard with a wall across the middle and a separate island to the east.
struct NavMeshToolTest : ::testing::Test {
  engine::Runtime rt;
  std::vector<std::shared_ptr<NavMeshToolPath>> answers;

  void SetUp() override {
    // Centred at -0.5 with height 1, so the walkable top lies at y = 0; the yard spans -10 to 10
    // on x and z.
    Box({0, -0.5f, 0}, {20, 1, 20});
    // The wall covers z from -6 to 6, which leaves a gap of 4 at either end to walk around it.
    Box({0, 1, 0}, {1, 2, 12});
    // The island spans x from 13 to 19, 3 units beyond the yard's edge at 10, so no walkable
    // ground joins them.
    Box({16, -0.5f, 0}, {6, 1, 6});
  }
  void Box(glm::vec3 position, glm::vec3 size) {
    engine::Object& o = rt.CreateObject("box");
    o.transform.SetPosition(position);
    o.AddComponent<BoxCollider>().size = size;
  }
  // The callback appends, so the size of answers shows how often it ran and the order shows which
  // request was answered first. It captures the fixture by pointer.
  NavMeshTool::Callback Record() {
    return [this](std::shared_ptr<NavMeshToolPath> p) { answers.push_back(std::move(p)); };
  }
};

}  // namespace

TEST_F(NavMeshToolTest, CalculatePathAnswersBeforeReturning) {
  NavMeshTool::CalculatePath({-5, 0, 0}, {5, 0, 0}, kWalkable, Record());
  ASSERT_EQ(answers.size(), 1u);
  const NavMeshToolPath& p = *answers[0];
  EXPECT_EQ(p.from, glm::vec3(-5, 0, 0));
  EXPECT_EQ(p.to, glm::vec3(5, 0, 0));
  EXPECT_EQ(p.layerMask, kWalkable);
  EXPECT_TRUE(p.completed);
  EXPECT_TRUE(p.success);
  ASSERT_TRUE(p.path);
  // A straight line would have 2 points. The line from x = -5 to 5 at z = 0 hits the wall, so at
  // least one corner comes between the ends.
  ASSERT_GE(p.path->size(), 3u) << "around the wall";
  // The ends lie on the mesh, which need not meet the requested points exactly, hence the
  // tolerance.
  EXPECT_LT(glm::distance(p.path->front(), p.from), 0.3f);
  EXPECT_LT(glm::distance(p.path->back(), p.to), 0.3f);
  EXPECT_EQ(NavMeshTool::thread_list().Count(), 0u);
  // No callback is fine too.
  NavMeshTool::CalculatePath({-5, 0, 0}, {5, 0, 0}, kWalkable, nullptr);
}

// A failed request still gets a non-null path, so callers have to judge by success: the island
// request even returns points, though they don't reach the goal.
TEST_F(NavMeshToolTest, UnreachableOrOffMeshDestinationsComeBackCompletedWithoutSuccess) {
  NavMeshTool::CalculatePath({0 - 5.0f, 0, 0}, {16, 0, 0}, kWalkable, Record());  // the island
  NavMeshTool::CalculatePath({-5, 0, 0}, {60, 0, 60}, kWalkable, Record());      // nowhere
  NavMeshTool::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1 << 4, Record());           // no such area
  ASSERT_EQ(answers.size(), 3u);
  for (const auto& p : answers) {
    EXPECT_TRUE(p->completed);
    EXPECT_FALSE(p->success);
    EXPECT_TRUE(p->path) << "stored even when it failed";
  }
  EXPECT_FALSE(answers[0]->path->empty()) << "the partial way towards the island";
  EXPECT_TRUE(answers[1]->path->empty());
}

TEST_F(NavMeshToolTest, RequestsInARowAreAnsweredEachWithItsOwnInOrder) {
  // The two goals lie on opposite sides of the wall, so swapped answers would miss the 0.3
  // tolerance by far.
  NavMeshTool::CalculatePath({-5, 0, 0}, {-5, 0, 8}, kWalkable, Record());
  NavMeshTool::CalculatePath({5, 0, -8}, {5, 0, 8}, kWalkable, Record());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0], answers[1]);
  EXPECT_EQ(answers[0]->to, glm::vec3(-5, 0, 8));
  EXPECT_EQ(answers[1]->to, glm::vec3(5, 0, 8));
  EXPECT_LT(glm::distance(answers[0]->path->back(), glm::vec3(-5, 0, 8)), 0.3f);
  EXPECT_LT(glm::distance(answers[1]->path->back(), glm::vec3(5, 0, 8)), 0.3f);
}

TEST_F(NavMeshToolTest, CalculateThreadTakesTheOldestQueuedRequest) {
  // Only the end points and the mask are given; completed starts false and path null, which is
  // what the untouched second request is checked for.
  auto first = std::make_shared<NavMeshToolPath>(NavMeshToolPath{{-5, 0, 0}, {-5, 0, 5}, kWalkable});
  auto second = std::make_shared<NavMeshToolPath>(NavMeshToolPath{{-5, 0, 0}, {5, 0, 0}, kWalkable});
  NavMeshTool::thread_list().Enqueue(first);
  NavMeshTool::thread_list().Enqueue(second);
  // One call handles one request on the calling thread, so second stays untouched until the next
  // call.
  NavMeshTool::CalculateThread();
  EXPECT_TRUE(first->completed);
  EXPECT_FALSE(second->completed);
  EXPECT_FALSE(second->path);
  NavMeshTool::CalculateThread();
  EXPECT_TRUE(second->completed && second->success);
  NavMeshTool::CalculateThread();  // an empty queue is no error
}

TEST_F(NavMeshToolTest, BackgroundVariantComputesOffThreadAndCallsBackThere) {
  engine::NavMeshService::Of(rt).Mesh();  // built on the main thread first
  constexpr int kRequests = 8;
  std::vector<std::shared_ptr<NavMeshToolPath>> requests;
  std::vector<std::future<void>> tasks;
  std::atomic<int> called{0};
  const std::thread::id main = std::this_thread::get_id();
  // Starts true and is only ever cleared, so a single wrong callback is enough to fail. It is
  // atomic because the callbacks run on other threads.
  std::atomic<bool> off_thread{true};
  // Every request is queued before the first task starts. A task takes from the queue, not
  // necessarily the request it was given, so all 8 must be there for 8 tasks to complete them all.
  for (int i = 0; i < kRequests; ++i) {
    auto r = std::make_shared<NavMeshToolPath>(NavMeshToolPath{{-5, 0, 0}, {5, 0, static_cast<float>(i)}, kWalkable});
    requests.push_back(r);
    NavMeshTool::thread_list().Enqueue(r);
  }
  for (const auto& r : requests) {
    // r is captured by value because the loop's reference ends with each pass. The callback checks
    // only identity and thread: its own request may still be in another task's hands, so
    // completion is checked after all the waits.
    tasks.push_back(NavMeshTool::DoCalculatePath(r, [&, r](std::shared_ptr<NavMeshToolPath> got) {
      if (got != r || std::this_thread::get_id() == main) off_thread = false;
      ++called;
    }));
  }
  // The callbacks write to locals of this test, so all tasks must end before the results are read
  // or the test returns.
  for (auto& t : tasks) t.wait();
  EXPECT_EQ(called.load(), kRequests);
  EXPECT_TRUE(off_thread.load());
  for (const auto& r : requests) EXPECT_TRUE(r->completed && r->success);

  // It does not enqueue: with nothing queued the request stays as it was.
  auto lone = std::make_shared<NavMeshToolPath>(NavMeshToolPath{{-5, 0, 0}, {5, 0, 0}, kWalkable});
  bool heard = false;
  // The callback fires even though nothing was computed, so being called back does not mean
  // completed. The wait also makes the plain bool fit to read here.
  NavMeshTool::DoCalculatePath(lone, [&](std::shared_ptr<NavMeshToolPath>) { heard = true; }).wait();
  EXPECT_TRUE(heard);
  EXPECT_FALSE(lone->completed);
}

// Stands apart from the fixture, whose SetUp would add ground; this runtime has no colliders at
// all.
TEST(NavMeshToolWithoutMesh, ASceneWithNothingToWalkOnFailsEveryRequest) {
  engine::Runtime rt;
  std::shared_ptr<NavMeshToolPath> got;
  NavMeshTool::CalculatePath({0, 0, 0}, {1, 0, 0}, kWalkable, [&](std::shared_ptr<NavMeshToolPath> p) { got = p; });
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->completed);
  EXPECT_FALSE(got->success);
  ASSERT_TRUE(got->path);
  EXPECT_TRUE(got->path->empty());
}
