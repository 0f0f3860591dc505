// How long a dead reckoning may be carried. A DR that moves is good for about
// a day's run: carried for weeks along its rhumb line it ends far off, at a
// pole if the course has any north or south in it, and every sight reduced
// from it then looks like a gross error. A DR that stays put (speed 0 on
// every leg) is the same position at any time and may be carried any time.
#pragma once
#include <cstddef>
#include <span>

#include "ephemeris/precise_almanac.h"
#include "reduction/dead_reckoning.h"

namespace vormik::reduction {

// The longest a moving DR is carried from its time: a ship's noon-to-noon
// run, with a margin.
inline constexpr double kMaxDrCarryHours = 48;

enum class DrCarryStatus { Ok, TooLong };

struct DrCarry {
  DrCarryStatus status = DrCarryStatus::Ok;
  // The instant farthest from the DR's time, by its index, and the hours
  // from the DR's time to it (negative when it comes before); 0 and 0
  // without instants.
  std::size_t farthest = 0;
  double hours = 0;
};

// True when the ship moves on some leg of the track.
bool dr_moves(const DeadReckoning& dr);

// Whether `dr` may be carried to each of `instants`: TooLong when it moves
// and the farthest of them lies more than kMaxDrCarryHours from its time.
DrCarry dr_carry(const DeadReckoning& dr, std::span<const ephemeris::UtcInstant> instants);

}  // namespace vormik::reduction
