#pragma once
// Sounds made by sox from silence: the recipe's effects write a temporary WAV, which is mixed
// down to mono, normalised to the recipe's peak and written as WAV or MP3.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assets/Recipe.h"

namespace tw::assets {

/// Runs a program with arguments; returns its exit status, with its standard error in `errors`.
int runProgram(const std::vector<std::string>& args, std::string* errors);

/// Synthesises one sound into `file`; throws AssetError naming the recipe line when sox fails or the
/// result peaks above -3 dBFS or is silent.
void synthesise(const SoundJob& job, const std::filesystem::path& file);

/// The peak level of a sound file in dBFS, as sox measures it; nullopt when sox cannot read it.
std::optional<double> peakDb(const std::filesystem::path& file);

/// The length in seconds; nullopt when sox cannot read it.
std::optional<double> durationSeconds(const std::filesystem::path& file);

}  // namespace tw::assets
