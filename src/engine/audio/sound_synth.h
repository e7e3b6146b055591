#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Makes a clip from a sound recipe: a JSON object of layers (oscillators or noise with envelopes, pitch sweeps,
/// filters, vibrato and tremolo) and, for tunes, a sequence of voices playing notes. The result is mono 16-bit,
/// normalised so that its loudest sample sits at the recipe's peak (below full scale). A looping recipe joins its end
/// to its start without a click. The recipe format is described in content/sounds/README.md.
/// Throws std::runtime_error naming `name`, the object and the field at fault. The same recipe makes the same clip.
std::shared_ptr<AudioClip> SynthesiseSound(std::string_view recipeJson, const std::string& name);

}  // namespace engine
