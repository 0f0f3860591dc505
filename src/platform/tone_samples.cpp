#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>

namespace vormik {
namespace {

constexpr double kAmplitude = 8000;        // a quarter of full scale: loud enough, not harsh
constexpr double kFadeSeconds = 0.001;     // ramp at each end of a tone
constexpr double kLongestToneTicks = 182;  // ten seconds

// A tone's length in ticks, made safe for arithmetic.
double usable_ticks(double ticks) {
  if (!(ticks > 0)) return 0;  // also NaN
  return std::min(ticks, kLongestToneTicks);
}

}  // namespace

std::vector<int16_t> tone_samples(std::span<const Tone> tones, int sample_rate) {
  if (sample_rate <= 0) return {};
  const double rate = sample_rate;
  // Each tone ends at the rounded sample of its end time, so that the lengths
  // of a row add up to the length of the row.
  double end_ticks = 0;
  size_t end = 0;
  std::vector<int16_t> samples;
  for (const Tone& tone : tones) {
    end_ticks += usable_ticks(tone.ticks);
    const size_t begin = end;
    end = static_cast<size_t>(std::llround(end_ticks / kTicksPerSecond * rate));
    const size_t count = end - begin;
    samples.resize(end, 0);
    // Above half the sample rate a square wave would only alias.
    if (!(tone.hz > 0 && tone.hz <= rate / 2)) continue;
    const size_t fade = std::min(static_cast<size_t>(kFadeSeconds * rate), count / 2);
    for (size_t n = 0; n < count; ++n) {
      const double cycles = tone.hz * static_cast<double>(n) / rate;
      const double level = cycles - std::floor(cycles) < 0.5 ? kAmplitude : -kAmplitude;
      const size_t from_edge = std::min(n, count - 1 - n);
      const double gain = from_edge < fade ? static_cast<double>(from_edge + 1) / static_cast<double>(fade + 1) : 1.0;
      samples[begin + n] = static_cast<int16_t>(std::lround(level * gain));
    }
  }
  return samples;
}

}  // namespace vormik
