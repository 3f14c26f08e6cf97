#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Where played cues end up: the audio mixer in the window, nothing when no device opened, a list in tests.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts one shot of the cue at volume in (0, 1]. The output may drop it (all voices busy).
  virtual void PlayCue(std::string_view cue, float volume) = 0;
  // Silences every cue still sounding.
  virtual void StopCues() = 0;
  // Starts, stops or re-levels the background music loop.
  virtual void SetMusic(bool playing, float volume) = 0;
};

// Plays sound cues by name. Every cue belongs to a category whose volume scales it; "Sound FX" holds the
// effects, and cues that must stay audible while the effects are turned down sit in another category.
// Muting silences every cue; the music switch runs the music loop. Categories start at volume 1, the sound
// is on and the music enabled. Main thread only.
class SoundManager {
 public:
  static constexpr std::string_view kSoundFx = "Sound FX";
  static constexpr std::string_view kMusic = "Music";

  explicit SoundManager(std::unique_ptr<SoundOutput> output);

  // Makes a cue known, in its category (created at volume 1 when new).
  void RegisterCue(std::string name, std::string category = std::string(kSoundFx));
  bool HasCue(std::string_view name) const { return cueCategories_.find(name) != cueCategories_.end(); }
  // The cue's category, or empty for an unknown cue.
  std::string CategoryOf(std::string_view cue) const;

  // Plays the cue once at its category's volume; nothing while muted or at volume 0. An unknown cue is
  // logged the first time and ignored.
  void PlaySound(std::string_view cue);

  bool IsMuted() const { return muted_; }
  // Muting also silences the cues still sounding.
  void SetMuted(bool muted);
  bool IsMusicEnabled() const { return musicEnabled_; }
  void SetMusicEnabled(bool enabled);

  // Volume in [0, 1]; an unknown category reads as 1 and is created by setting it.
  float GetCategoryVolume(std::string_view category) const;
  void SetCategoryVolume(std::string_view category, float volume);

  // Hands the current switches and the music volume to the output again; the application shell calls it after
  // applying the stored sound settings.
  void ApplyVolumeChange();

  SoundOutput& Output() { return *output_; }

 private:
  std::unique_ptr<SoundOutput> output_;
  std::map<std::string, std::string, std::less<>> cueCategories_;
  std::map<std::string, float, std::less<>> categoryVolumes_;
  std::set<std::string, std::less<>> reportedUnknown_;
  bool muted_ = false;
  bool musicEnabled_ = true;
};

// Plays nothing: the game keeps running without an audio device.
class QuietSoundOutput : public SoundOutput {
 public:
  void PlayCue(std::string_view, float) override {}
  void StopCues() override {}
  void SetMusic(bool, float) override {}
};

// Keeps what reached the output, for tests and the headless runner's report.
class RecordingSoundOutput : public SoundOutput {
 public:
  struct PlayedCue {
    std::string cue;
    float volume;
  };

  void PlayCue(std::string_view cue, float volume) override { played_.push_back({std::string(cue), volume}); }
  void StopCues() override { ++stopCount_; }
  void SetMusic(bool playing, float volume) override {
    musicPlaying_ = playing;
    musicVolume_ = volume;
  }

  const std::vector<PlayedCue>& Played() const { return played_; }
  size_t CountOf(std::string_view cue) const;
  int StopCount() const { return stopCount_; }
  bool MusicPlaying() const { return musicPlaying_; }
  float MusicVolume() const { return musicVolume_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<PlayedCue> played_;
  int stopCount_ = 0;
  bool musicPlaying_ = false;
  float musicVolume_ = 0;
};

}  // namespace gf
