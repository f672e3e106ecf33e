#pragma once

#include <functional>
#include <future>
#include <memory>

#include <glm/vec3.hpp>

#include "game/player/ConcurrentQueue.h"
#include "game/player/NavMeshToolPath.h"

namespace tw::engine {
class NavMesh;
}

namespace tw {

// Walking paths on the scene's navigation mesh. Requests pass through a thread-safe queue so
// computing can be moved off the requesting thread; the game itself computes every request at
// once on the main thread.
class NavMeshTool {
 public:
  using Callback = std::function<void(std::shared_ptr<NavMeshToolPath>)>;

  // Enqueues a request, computes one queued request and calls back, all before returning.
  static void CalculatePath(glm::vec3 from, glm::vec3 to, int32_t layerMask, Callback callback);
  // Takes the oldest queued request, if any, and computes it. Main thread.
  static void CalculateThread();
  // Runs one CalculateThread step as a background task, then calls back with tpath there.
  // tpath is not enqueued here; the returned future is ready once the callback has run.
  static std::future<void> DoCalculatePath(std::shared_ptr<NavMeshToolPath> tpath, Callback callback);

  static ConcurrentQueue<std::shared_ptr<NavMeshToolPath>>& thread_list();

 private:
  static void CalculateOn(const engine::NavMesh* mesh);
};

}  // namespace tw
