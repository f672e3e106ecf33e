#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace tw::engine {

class OggStream;

// Sound through OpenAL Soft. Each clip is uploaded once into a buffer that lives as long as
// someone holds the clip; a streamed clip (music) is decoded as it plays, into a few buffers
// queued on its voice and refilled once a frame.
class OpenALBackend : public AudioBackend {
 public:
  // None when no device or context can be had; `error` says why.
  static std::unique_ptr<OpenALBackend> Open(std::string& error);
  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  std::string_view Name() const override { return "openal"; }
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetLooping(VoiceId voice, bool loop) override;
  void SetPosition(VoiceId voice, const std::optional<glm::vec3>& position) override;
  void SetListenerGain(float gain) override;
  void SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void Update() override;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned int id = 0;
  };

  static constexpr int kStreamBuffers = 4;
  // What a voice playing a streamed clip decodes into; half a second each, so a frame may take
  // up to two seconds before the voice runs dry.
  struct Stream {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<OggStream> decoder;
    std::array<unsigned int, kStreamBuffers> buffers{};
    std::vector<unsigned int> spare;  // not queued
    bool loop = false;
    bool ended = false;  // the decoder has given everything
  };

  OpenALBackend(ALCdevice_struct* device, ALCcontext_struct* context);
  void StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop);
  bool Fill(Stream& stream, unsigned int buffer);
  void Refill(VoiceId voice, Stream& stream);
  void EndStream(VoiceId voice);
  unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void FreeUnusedBuffers();

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  // What each voice plays, held so its buffer cannot be freed under it.
  std::unordered_map<VoiceId, std::shared_ptr<const AudioClip>> playing_;
  std::unordered_map<VoiceId, Stream> streams_;
  std::vector<std::int16_t> scratch_;
};

}  // namespace tw::engine
