#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/sound_manager.h"
#include "render/sdl_handles.h"
#include "render/sound/sound_bank.h"

namespace gf {

// Plays the synthesised cues and the music loop through SDL_mixer. The sounds are synthesised on a worker
// thread right after the device opens, so start-up does not wait for them; cues asked for before they are ready
// are skipped. A cue restarted within a few milliseconds, or already sounding on several voices, is skipped too,
// so three hundred balls striking at once do not drown everything else.
class MixerSoundOutput : public SoundOutput {
 public:
  // Opens the default audio device; null (with *problem) when there is none.
  static std::unique_ptr<MixerSoundOutput> Open(std::string* problem);
  ~MixerSoundOutput() override;

  void PlayCue(std::string_view cue, float volume) override;
  void StopCues() override;
  void SetMusic(bool playing, float volume) override;

  // Blocks until the worker has finished synthesising (tests and benchmarks).
  void WaitUntilReady();
  bool Ready() const { return ready_.load(); }
  // Cue names and categories, known before synthesis ends.
  static std::vector<std::pair<std::string, std::string>> CueCategories();

  static constexpr int kVoices = 16;
  static constexpr int kVoicesPerCue = 3;
  static constexpr Uint32 kMinimumRestartMs = 30;
  // The synthesising worker's nice value.
  static constexpr int kSynthesisNice = 10;

 private:
  struct Cue {
    std::vector<std::vector<int16_t>> pcm;
    std::vector<sdl::Chunk> chunks;
    size_t nextTake = 0;
    Uint32 lastStartMs = 0;
    bool everPlayed = false;
  };
  MixerSoundOutput();
  void Synthesize();
  void ApplyMusic();  // with mutex_ held
  static std::vector<int16_t> ToStereoPcm(const synth::Samples& samples);
  static sdl::Chunk ChunkOf(std::vector<int16_t>& pcm);

  sdl::Subsystem audio_{SDL_INIT_AUDIO};
  bool deviceOpen_ = false;
  std::atomic<bool> ready_{false};
  std::thread worker_;
  std::mutex mutex_;  // guards the music state between the worker and the main thread
  std::map<std::string, Cue, std::less<>> cues_;
  std::vector<int16_t> musicPcm_;
  sdl::Chunk musicChunk_;
  bool musicWanted_ = false;
  bool musicPlaying_ = false;
  float musicVolume_ = 1;
};

// The output the window plays through: the mixer when an audio device opens, otherwise a quiet output (the
// reason is logged and the game runs on silently).
std::unique_ptr<SoundOutput> OpenSoundOutput();

// A sound manager on OpenSoundOutput() with every synthesised cue registered in its category.
std::unique_ptr<SoundManager> CreateSoundManager();

}  // namespace gf
