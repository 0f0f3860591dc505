#include "reduction/dr_carry.h"

#include <cmath>

namespace vormik::reduction {

bool dr_moves(const DeadReckoning& dr) {
  if (dr.motion.speed_kn > 0) return true;
  for (const MotionChange& c : dr.changes)
    if (c.motion.speed_kn > 0) return true;
  return false;
}

DrCarry dr_carry(const DeadReckoning& dr, std::span<const ephemeris::UtcInstant> instants) {
  DrCarry carry;
  for (std::size_t i = 0; i < instants.size(); ++i) {
    const double hours = seconds_between(dr.time, instants[i]) / 3600;
    if (i == 0 || std::fabs(hours) > std::fabs(carry.hours)) {
      carry.farthest = i;
      carry.hours = hours;
    }
  }
  if (dr_moves(dr) && std::fabs(carry.hours) > kMaxDrCarryHours) carry.status = DrCarryStatus::TooLong;
  return carry;
}

}  // namespace vormik::reduction
