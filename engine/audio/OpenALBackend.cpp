#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/OggStream.h"

namespace tw::engine {
namespace {

// World units are metres; a positioned sound is full-loud within a couple of metres and fades
// out over a field's width.
constexpr float kReferenceDistance = 2.0f;
constexpr float kMaxDistance = 40.0f;

// libasound prints every failed lookup on stderr by itself ("cannot find card '0'", eight lines
// where a machine has no sound card, at every start); they go to our log's debug level instead.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  spdlog::debug("audio: ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text,
                err ? ": " : "", err ? snd_strerror(err) : "");
}

// Whoever fails, the game says once in its own words that it plays silently, so the sound
// libraries' own lines only repeat it. OpenAL Soft reads its log level when first used; one set
// by the player (ALSOFT_LOGLEVEL) is kept, to see why a device does not open.
void QuietSoundLibraries() {
  snd_lib_error_set_handler(&AlsaToLog);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(std::string& error) {
  QuietSoundLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "no OpenAL context could be created";
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

OpenALBackend::~OpenALBackend() {
  while (!streams_.empty()) EndStream(streams_.begin()->first);
  playing_.clear();
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

VoiceId OpenALBackend::CreateVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) {
    spdlog::warn("audio: OpenAL has no more sources; this one stays silent");
    return 0;
  }
  alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
  alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  return source;
}

void OpenALBackend::DestroyVoice(VoiceId voice) {
  if (voice == 0) return;
  ALuint source = voice;
  alSourceStop(source);
  EndStream(voice);
  alDeleteSources(1, &source);
  playing_.erase(voice);
}

unsigned int OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.id;
    // A new clip at the address of a dead one: the old buffer is no longer attached anywhere.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  const std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
  if (bytes > static_cast<std::size_t>(INT_MAX)) return 0;
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(id, format, clip->samples.data(), static_cast<ALsizei>(bytes), clip->sample_rate);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("audio: OpenAL refused the sound '{}'", clip->name);
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

void OpenALBackend::Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  if (voice == 0 || !clip) return;
  const ALuint source = voice;
  alSourceStop(source);
  EndStream(voice);
  if (clip->IsStreamed()) {
    StartStream(voice, clip, loop);
    return;
  }
  const unsigned int buffer = BufferFor(clip);
  if (buffer == 0) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  playing_[voice] = clip;
}

void OpenALBackend::Stop(VoiceId voice) {
  if (voice == 0) return;
  const ALuint source = voice;
  alSourceStop(source);
  EndStream(voice);
  alSourcei(source, AL_BUFFER, 0);
  playing_.erase(voice);
}

void OpenALBackend::SetGain(VoiceId voice, float gain) {
  if (voice != 0) alSourcef(voice, AL_GAIN, gain);
}

void OpenALBackend::SetLooping(VoiceId voice, bool loop) {
  if (voice == 0) return;
  auto it = streams_.find(voice);
  if (it == streams_.end()) {
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return;
  }
  it->second.loop = loop;
  if (loop && it->second.ended && it->second.decoder->Rewind()) it->second.ended = false;
}

void OpenALBackend::SetPosition(VoiceId voice, const std::optional<glm::vec3>& position) {
  if (voice == 0) return;
  if (position) {
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(voice, AL_POSITION, position->x, position->y, position->z);
  } else {
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

void OpenALBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

void OpenALBackend::SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALBackend::Update() {
  // The clock of the sources decides when a sound ends; a voice that OpenAL finished a little
  // earlier simply stays silent until then.
  for (auto& [voice, stream] : streams_) Refill(voice, stream);
  FreeUnusedBuffers();
}

void OpenALBackend::StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) {
  const ALuint source = voice;
  auto decoder = std::make_unique<OggStream>(clip->encoded);
  if (!decoder->ok()) {
    spdlog::warn("audio: cannot play '{}': {}", clip->name, decoder->error());
    return;
  }
  alGetError();
  Stream stream;
  alGenBuffers(kStreamBuffers, stream.buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    spdlog::warn("audio: OpenAL has no buffers for '{}'", clip->name);
    return;
  }
  stream.clip = clip;
  stream.decoder = std::move(decoder);
  stream.loop = loop;
  stream.spare.assign(stream.buffers.begin(), stream.buffers.end());
  alSourcei(source, AL_BUFFER, 0);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  Stream& kept = streams_[voice] = std::move(stream);
  Refill(voice, kept);
  playing_[voice] = clip;
}

bool OpenALBackend::Fill(Stream& stream, unsigned int buffer) {
  const OggStream& decoder = *stream.decoder;
  const std::size_t frames = static_cast<std::size_t>(decoder.sample_rate()) / 2;
  scratch_.resize(frames * static_cast<std::size_t>(decoder.channels()));
  std::size_t got = 0;
  bool rewound = false;
  while (got < frames && !stream.ended) {
    const std::size_t n = stream.decoder->Read(scratch_.data() + got * decoder.channels(), frames - got);
    got += n;
    if (n > 0) {
      rewound = false;
      continue;
    }
    // At the end a looping piece starts again; a file that gives nothing from its start is done.
    if (!stream.loop || rewound || !stream.decoder->Rewind())
      stream.ended = true;
    else
      rewound = true;
  }
  if (got == 0) return false;
  const ALenum format = decoder.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, scratch_.data(), static_cast<ALsizei>(got * decoder.channels() * sizeof(std::int16_t)),
               decoder.sample_rate());
  return true;
}

void OpenALBackend::Refill(VoiceId voice, Stream& stream) {
  const ALuint source = voice;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint done = 0;
    alSourceUnqueueBuffers(source, 1, &done);
    stream.spare.push_back(done);
  }
  while (!stream.spare.empty() && !stream.ended) {
    const ALuint buffer = stream.spare.back();
    if (!Fill(stream, buffer)) break;
    alSourceQueueBuffers(source, 1, &buffer);
    stream.spare.pop_back();
  }
  // A voice that ran dry while a long frame kept the stream from being refilled plays on.
  ALint state = 0, queued = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) alSourcePlay(source);
}

void OpenALBackend::EndStream(VoiceId voice) {
  auto it = streams_.find(voice);
  if (it == streams_.end()) return;
  const ALuint source = voice;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // unqueues every buffer
  alDeleteBuffers(kStreamBuffers, it->second.buffers.data());
  streams_.erase(it);
}

void OpenALBackend::FreeUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tw::engine
