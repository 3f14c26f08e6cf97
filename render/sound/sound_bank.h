#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/sound/sound_synth.h"

namespace gf {

// One sound cue of the game: its name (as the game plays it), its sound-manager category and how to synthesise
// its takes. A cue heard very often has several slightly different takes, played in turn so repeats do not drone.
struct CueRecipe {
  std::string name;
  std::string category;
  std::function<std::vector<synth::Samples>()> takes;
};

// Every cue the game plays: short, soft and rounded, none longer than half a second except the jingles.
// "ThemeUnlock" sits in "Jingles", so it still sounds while "Sound FX" is turned down.
const std::vector<CueRecipe>& CueRecipes();

// The background music: a gentle loop whose end runs seamlessly into its start.
synth::Samples SynthesizeMusicLoop();

inline constexpr const char* kJinglesCategory = "Jingles";
// The longest a cue may last, jingles apart.
inline constexpr float kShortCueSeconds = 0.5f;

}  // namespace gf
