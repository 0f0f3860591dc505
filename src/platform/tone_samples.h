// The sound of a beep procedure as PCM samples: 16-bit signed mono, each tone a
// square wave (the sound of a PC speaker) faded in and out over a millisecond so
// that its ends do not click, the tones back to back.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "ui/console_backend.h"

namespace vormik {

inline constexpr int kToneSampleRate = 48000;  // samples a second
inline constexpr double kTicksPerSecond = 18.2;

// The samples of the tones in a row at sample_rate. A tone of no positive,
// finite frequency is silence for its length; a length that is not a positive,
// finite number of ticks is none, and one tone lasts at most ten seconds.
std::vector<int16_t> tone_samples(std::span<const Tone> tones, int sample_rate = kToneSampleRate);

}  // namespace vormik
