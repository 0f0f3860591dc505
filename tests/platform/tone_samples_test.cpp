#include "platform/tone_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vormik {
namespace {

constexpr double kRate = kToneSampleRate;

double seconds(size_t sample_count) { return static_cast<double>(sample_count) / kRate; }

// The frequency of a wave from its sign changes: half a period lies between
// one change and the next (samples of 0, as in the fades' ends, are passed over).
double measured_hz(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  long first = -1;
  long last = -1;
  int changes = 0;
  int previous_sign = 0;
  for (size_t i = begin; i < end; ++i) {
    const int sign = (samples[i] > 0) - (samples[i] < 0);
    if (sign == 0) continue;
    if (previous_sign != 0 && sign != previous_sign) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
      ++changes;
    }
    previous_sign = sign;
  }
  if (changes < 2) return 0;
  return (changes - 1) / 2.0 / seconds(static_cast<size_t>(last - first));
}

TEST(ToneSamples, EachToneHasItsFrequencyAndLength) {
  const double frequencies[] = {500, 600, 800, 1000, 1500};
  const double lengths_in_ticks[] = {0.3, 0.5, 1, 1.5, 5};
  for (const double hz : frequencies) {
    for (const double ticks : lengths_in_ticks) {
      SCOPED_TRACE(testing::Message() << hz << " Hz, " << ticks << " ticks");
      const Tone tone{hz, ticks};
      const std::vector<int16_t> samples = tone_samples({&tone, 1});
      EXPECT_NEAR(seconds(samples.size()), ticks / 18.2, 0.002);
      EXPECT_NEAR(measured_hz(samples, 0, samples.size()), hz, hz * 0.01);
    }
  }
}

TEST(ToneSamples, TonesInARowFollowEachOtherAndAddUp) {
  // The error tones: 1000 Hz 0.5 ticks, 1500 Hz 1 tick, 500 Hz 0.5 ticks.
  const std::vector<Tone> row = {{1000, 0.5}, {1500, 1}, {500, 0.5}};
  const std::vector<int16_t> samples = tone_samples(row);
  EXPECT_NEAR(seconds(samples.size()), 2.0 / 18.2, 0.0005);

  double start_ticks = 0;
  for (const Tone& tone : row) {
    SCOPED_TRACE(testing::Message() << tone.hz << " Hz");
    const double end_ticks = start_ticks + tone.ticks;
    const auto begin = static_cast<size_t>(std::lround(start_ticks / 18.2 * kRate));
    const auto end = static_cast<size_t>(std::lround(end_ticks / 18.2 * kRate));
    EXPECT_NEAR(measured_hz(samples, begin, end), tone.hz, tone.hz * 0.01);
    EXPECT_GE(samples.size(), end);
    start_ticks = end_ticks;
  }
}

TEST(ToneSamples, FadesInAndOutWithoutAClick) {
  const Tone tone{1000, 1};
  const std::vector<int16_t> samples = tone_samples({&tone, 1});
  ASSERT_GT(samples.size(), 100u);
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 4000);
  EXPECT_LT(std::abs(static_cast<int>(samples.front())), peak / 10);
  EXPECT_LT(std::abs(static_cast<int>(samples.back())), peak / 10);
  // A millisecond in, the wave is at full strength.
  EXPECT_EQ(std::abs(static_cast<int>(samples[48])), peak);
}

TEST(ToneSamples, UnusableValuesGiveSilenceOrNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    Tone tone;
    double expected_seconds;
    bool silent;
  };
  const Case cases[] = {
      {{kNaN, 1}, 1 / 18.2, true},     {{-600, 1}, 1 / 18.2, true},
      {{0, 1}, 1 / 18.2, true},        {{kInf, 1}, 1 / 18.2, true},
      {{30000, 1}, 1 / 18.2, true},    // above half the sample rate
      {{600, kNaN}, 0, true},          {{600, -1}, 0, true},
      {{600, 0}, 0, true},             {{600, kInf}, 10, false},
      {{600, 1e300}, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tone.hz << " Hz, " << c.tone.ticks << " ticks");
    const std::vector<int16_t> samples = tone_samples({&c.tone, 1});
    EXPECT_NEAR(seconds(samples.size()), c.expected_seconds, 0.002);
    bool all_zero = true;
    for (const int16_t s : samples) all_zero = all_zero && s == 0;
    EXPECT_EQ(all_zero, c.silent);
  }
  EXPECT_TRUE(tone_samples({}).empty());
}

}  // namespace
}  // namespace vormik
