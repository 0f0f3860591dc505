// What a beep costs the program: opening the sound device (here, without a
// sound card, the open fails and the bell takes over), handing a beep to the
// player, and computing its samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/alsa_tone_player.h"
#include "platform/tone_samples.h"

namespace {

const std::vector<vormik::Tone> kAlarmTones = {{600, 5}, {800, 0.5}};

// Construction, the first beep (which waits for the open) and closing.
void BM_OpenDefaultDeviceAndBeep(benchmark::State& state) {
  for (auto _ : state) {
    vormik::TonePlayer player;
    benchmark::DoNotOptimize(player.play(kAlarmTones));
  }
}
BENCHMARK(BM_OpenDefaultDeviceAndBeep)->Unit(benchmark::kMillisecond);

// The time play() holds the program once the device is open (ALSA's null device).
void BM_HandOverAlarm(benchmark::State& state) {
  vormik::TonePlayer player("null");
  for (auto _ : state) benchmark::DoNotOptimize(player.play(kAlarmTones));
}
BENCHMARK(BM_HandOverAlarm)->Unit(benchmark::kMicrosecond);

void BM_AlarmSamples(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vormik::tone_samples(kAlarmTones));
}
BENCHMARK(BM_AlarmSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
