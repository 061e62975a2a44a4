#pragma once
// 16-bit PCM WAV files.
#include <optional>
#include <string>

#include "content/Clip.h"

namespace content {

/// Writes the clip as 16-bit PCM at 44100 Hz; false if the file cannot be written.
bool WriteWav(const Clip& clip, const std::string& path);
/// Reads back a 16-bit PCM file this code wrote, or nothing if it is not one.
std::optional<Clip> ReadWav(const std::string& path);

}  // namespace content
