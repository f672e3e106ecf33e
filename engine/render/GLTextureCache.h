#pragma once
// GPU copies of textures, made on first use and refreshed when a texture changes.
#include <cstdint>
#include <unordered_map>

namespace tw::engine {

class Texture;

class GLTextureCache {
 public:
  GLTextureCache() = default;
  ~GLTextureCache();
  GLTextureCache(const GLTextureCache&) = delete;
  GLTextureCache& operator=(const GLTextureCache&) = delete;

  // The GL texture name; a white texel for null or malformed textures (logged once).
  unsigned Get(const Texture* texture, uint64_t frame);
  unsigned White();
  void Evict(uint64_t frame, uint64_t max_age);

 private:
  struct Entry {
    unsigned name = 0;
    uint64_t revision = 0;
    uint64_t last_used = 0;
    bool valid = false;
  };
  void Upload(const Texture& texture, Entry& entry);

  std::unordered_map<uint64_t, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace tw::engine
