/*
 * Answers path requests through one process-wide queue. A compute step takes one entry and writes
 * the answer into that shared object, which the requester also holds. Without a mesh a request
 * still completes, unsuccessfully.
 */
#include "game/player/NavMeshTool.h"

#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshService.h"

namespace tw {
namespace {

std::shared_ptr<engine::NavMesh> SceneMesh() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? engine::NavMeshService::Of(*rt).Mesh() : nullptr;
}

}  // namespace

ConcurrentQueue<std::shared_ptr<NavMeshToolPath>>& NavMeshTool::thread_list() {
  // Lives for the whole process; a runtime shutting down only empties it.
  static auto* queue = [] {
    auto* q = new ConcurrentQueue<std::shared_ptr<NavMeshToolPath>>();
    engine::Runtime::AddShutdownHook([q] { q->Clear(); });
    return q;
  }();
  return *queue;
}

void NavMeshTool::CalculatePath(glm::vec3 from, glm::vec3 to, int32_t layerMask, Callback callback) {
  auto request = std::make_shared<NavMeshToolPath>();
  request->from = from;
  request->to = to;
  request->layerMask = layerMask;
  thread_list().Enqueue(request);
  CalculateThread();
  // The step takes the oldest entry, so this request has been computed only if nothing was queued
  // ahead of it; completed tells.
  if (callback) callback(request);
}

void NavMeshTool::CalculateThread() {
  std::shared_ptr<engine::NavMesh> mesh = SceneMesh();
  CalculateOn(mesh.get());
}

void NavMeshTool::CalculateOn(const engine::NavMesh* mesh) {
  std::shared_ptr<NavMeshToolPath> request;
  if (!thread_list().TryDequeue(request) || !request) return;
  engine::NavPath result;
  bool found = mesh && mesh->FindPath(request->from, request->to, request->layerMask, result);
  request->success = found && result.status == engine::NavPathStatus::Complete;
  // Corners are kept even when the path is not complete, so check success before taking the last
  // one as the destination.
  request->path = std::move(result.corners);
  request->completed = true;
}

std::future<void> NavMeshTool::DoCalculatePath(std::shared_ptr<NavMeshToolPath> tpath, Callback callback) {
  // The mesh is taken here, on the caller's thread; the task only reads it.
  std::shared_ptr<engine::NavMesh> mesh = SceneMesh();
  // A future from std::async waits in its destructor, so a caller that drops it blocks until the
  // task has ended.
  return std::async(std::launch::async, [mesh = std::move(mesh), tpath = std::move(tpath), callback = std::move(callback)] {
    CalculateOn(mesh.get());
    if (callback) callback(tpath);
  });
}

}  // namespace tw
