#include "render/sound/mixer_sound_output.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "render/sound/standard_error_capture.h"

namespace gf {
namespace {
constexpr int kMusicChannel = 0;  // reserved: cues never take it
constexpr int kChannels = 2;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerSoundOutput::MixerSoundOutput() = default;

std::unique_ptr<MixerSoundOutput> MixerSoundOutput::Open(std::string* problem) {
  std::unique_ptr<MixerSoundOutput> output(new MixerSoundOutput());
  if (!output->audio_.Ok()) {
    *problem = SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: the synthesised samples are made for exactly this format.
  if (Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
    *problem = Mix_GetError();
    return nullptr;
  }
  output->deviceOpen_ = true;
  Mix_AllocateChannels(kVoices + 1);
  Mix_ReserveChannels(1);
  for (const CueRecipe& recipe : CueRecipes()) output->cues_.emplace(recipe.name, Cue{});
  MixerSoundOutput* self = output.get();
  output->worker_ = std::thread([self] { self->Synthesize(); });
  return output;
}

MixerSoundOutput::~MixerSoundOutput() {
  if (worker_.joinable()) worker_.join();
  if (!deviceOpen_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, cue] : cues_) cue.chunks.clear();
  musicChunk_.reset();
  Mix_CloseAudio();
}

std::vector<std::pair<std::string, std::string>> MixerSoundOutput::CueCategories() {
  std::vector<std::pair<std::string, std::string>> categories;
  for (const CueRecipe& recipe : CueRecipes()) categories.emplace_back(recipe.name, recipe.category);
  return categories;
}

std::vector<int16_t> MixerSoundOutput::ToStereoPcm(const synth::Samples& samples) {
  std::vector<int16_t> pcm(samples.size() * kChannels);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto value = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    pcm[i * 2] = pcm[i * 2 + 1] = value;
  }
  return pcm;
}

sdl::Chunk MixerSoundOutput::ChunkOf(std::vector<int16_t>& pcm) {
  // The chunk only points at the samples; they stay owned (and unmoved) by the cue.
  return sdl::Chunk(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * 2)));
}

void MixerSoundOutput::Synthesize() {
  // Below the main thread: on a busy machine the first frames matter more than sounds nobody has asked for yet.
  // (On Linux a thread's nice value is its own; failing to lower it only costs the head start.)
  (void)!setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kSynthesisNice);
  for (const CueRecipe& recipe : CueRecipes()) {
    Cue& cue = cues_.find(recipe.name)->second;
    const std::vector<synth::Samples> takes = recipe.takes();
    cue.pcm.reserve(takes.size());
    for (const synth::Samples& take : takes) {
      cue.pcm.push_back(ToStereoPcm(take));
      if (sdl::Chunk chunk = ChunkOf(cue.pcm.back())) cue.chunks.push_back(std::move(chunk));
    }
  }
  std::vector<int16_t> music = ToStereoPcm(SynthesizeMusicLoop());
  std::lock_guard lock(mutex_);
  musicPcm_ = std::move(music);
  musicChunk_ = ChunkOf(musicPcm_);
  ready_.store(true);
  ApplyMusic();
}

void MixerSoundOutput::WaitUntilReady() {
  if (worker_.joinable()) worker_.join();
}

void MixerSoundOutput::PlayCue(std::string_view name, float volume) {
  if (!ready_.load()) return;
  auto it = cues_.find(name);
  if (it == cues_.end() || it->second.chunks.empty()) return;
  Cue& cue = it->second;
  const Uint32 now = SDL_GetTicks();
  if (cue.everPlayed && now - cue.lastStartMs < kMinimumRestartMs) return;
  int sounding = 0;
  for (int channel = 1; channel <= kVoices; ++channel) {
    if (!Mix_Playing(channel)) continue;
    const Mix_Chunk* playing = Mix_GetChunk(channel);
    for (const auto& chunk : cue.chunks) sounding += chunk.get() == playing ? 1 : 0;
  }
  if (sounding >= kVoicesPerCue) return;
  Mix_Chunk* chunk = cue.chunks[cue.nextTake++ % cue.chunks.size()].get();
  Mix_VolumeChunk(chunk, MixerVolume(volume));
  if (Mix_PlayChannel(-1, chunk, 0) < 0) return;  // every voice busy: this one is dropped
  cue.lastStartMs = now;
  cue.everPlayed = true;
}

void MixerSoundOutput::StopCues() {
  for (int channel = 1; channel <= kVoices; ++channel) Mix_HaltChannel(channel);
}

void MixerSoundOutput::SetMusic(bool playing, float volume) {
  std::lock_guard lock(mutex_);
  musicWanted_ = playing;
  musicVolume_ = volume;
  ApplyMusic();
}

void MixerSoundOutput::ApplyMusic() {
  if (!musicChunk_) return;
  Mix_Volume(kMusicChannel, MixerVolume(musicVolume_));
  const bool wanted = musicWanted_ && musicVolume_ > 0;
  if (wanted && !musicPlaying_) musicPlaying_ = Mix_PlayChannel(kMusicChannel, musicChunk_.get(), -1) >= 0;
  if (!wanted && musicPlaying_) {
    Mix_HaltChannel(kMusicChannel);
    musicPlaying_ = false;
  }
}

std::unique_ptr<SoundOutput> OpenSoundOutput() {
  std::string problem;
  // The audio libraries report each device they try and fail on standard error; those reports belong in the
  // log's information lines, beside the one line that says what it means.
  StandardErrorCapture capture;
  std::unique_ptr<MixerSoundOutput> mixer = MixerSoundOutput::Open(&problem);
  for (const std::string& line : capture.Finish()) log::Info("Audio: {}", line);
  if (mixer) return mixer;
  log::Info("No audio device ({}); the game runs without sound", problem);
  return std::make_unique<QuietSoundOutput>();
}

std::unique_ptr<SoundManager> CreateSoundManager() {
  auto manager = std::make_unique<SoundManager>(OpenSoundOutput());
  for (auto& [name, category] : MixerSoundOutput::CueCategories()) manager->RegisterCue(name, category);
  return manager;
}

}  // namespace gf
