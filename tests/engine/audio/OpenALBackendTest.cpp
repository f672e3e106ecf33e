#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavDecoder.h"
#include "BuildPaths.h"

using namespace tw::engine;
namespace fs = std::filesystem;

namespace {

std::int16_t Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<std::int16_t>(peak);
}

}  // namespace

// OpenAL Soft can mix into a WAV file instead of a sound card, which lets a machine without
// one check that our sources really reach the output: louder when asked, silent when muted.
TEST(OpenALBackend, MixesOurSoundsIntoTheOutput) {
  const fs::path dir = fs::temp_directory_path() / ("tw_openal_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "mix.wav";
  {
    std::ofstream conf(dir / "alsoft.conf");
    conf << "[general]\ndrivers=wave\nsample-type=int16\ndither=false\n[wave]\nfile=" << out.string() << "\n";
  }
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);

  auto render = [&](float listener_volume) -> std::int16_t {
    fs::remove(out);
    {
      auto device = AudioDevice::Open({.backend = AudioBackendChoice::OpenAL});
      if (device->BackendName() != "openal") return -1;
      device->SetListenerVolume(listener_volume);
      AudioSource source(*device);
      source.SetClip(AudioClipLoader::LoadFile(TW_DATA_DIR "/media/sounds/hit.ogg"));
      source.SetLoop(true);
      source.Play();
      // The wave writer mixes in real time; give it a few periods.
      for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device->Update(0.05f);
      }
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AudioClip mixed;
    std::string error;
    if (!WavDecoder::Decode(bytes, mixed, error)) return 0;
    return Peak(mixed);
  };

  const std::int16_t loud = render(1.0f);
  if (loud < 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "this OpenAL build has no wave writer";
  }
  EXPECT_GT(loud, 3000) << "the clip was not heard";
  EXPECT_LT(render(0.0f), 16) << "a muted listener hears nothing";
  unsetenv("ALSOFT_CONF");
  fs::remove_all(dir);
}
