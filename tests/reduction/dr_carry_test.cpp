// How long a DR may be carried: a moving one two days at most either way, a
// still one any time; the instant farthest from the DR's time is the one named.
#include "reduction/dr_carry.h"

#include <gtest/gtest.h>

#include <vector>

namespace vormik::reduction {
namespace {

// 19:00 UTC 15 March 2026 off Lisbon.
constexpr ephemeris::UtcInstant kDrTime{2026, 3, 15, 19, 0, 0};

DeadReckoning at_speed(double speed_kn) { return {{38.67, -9.33}, kDrTime, {250, speed_kn}, {}}; }

TEST(DrCarry, AMovingDrIsCarriedTwoDaysAtMostAndAStillOneAnyTime) {
  DeadReckoning still_then_under_way = at_speed(0);
  still_then_under_way.changes = {{{2026, 3, 16, 6, 0, 0}, {90, 5}}};
  DeadReckoning under_way_then_still = at_speed(6);
  under_way_then_still.changes = {{{2026, 3, 15, 20, 0, 0}, {0, 0}}};
  struct Case {
    const char* what;
    DeadReckoning dr;
    ephemeris::UtcInstant to;
    DrCarryStatus expected;
    double hours;
  };
  const std::vector<Case> cases = {
      {"6 kn, 47 h 59 min after", at_speed(6), {2026, 3, 17, 18, 59, 0}, DrCarryStatus::Ok, 47 + 59.0 / 60},
      {"6 kn, 48 h exactly", at_speed(6), {2026, 3, 17, 19, 0, 0}, DrCarryStatus::Ok, 48},
      {"6 kn, 48 h 1 min after", at_speed(6), {2026, 3, 17, 19, 1, 0}, DrCarryStatus::TooLong, 48 + 1.0 / 60},
      {"6 kn, 49 h before", at_speed(6), {2026, 3, 13, 18, 0, 0}, DrCarryStatus::TooLong, -49},
      {"6 kn, a year before (no leap day)", at_speed(6), {2027, 3, 15, 19, 0, 0}, DrCarryStatus::TooLong, 8760},
      {"still, a week after", at_speed(0), {2026, 3, 22, 19, 0, 0}, DrCarryStatus::Ok, 168},
      {"still at first, under way later", still_then_under_way, {2026, 3, 22, 19, 0, 0}, DrCarryStatus::TooLong, 168},
      {"under way at first, still later", under_way_then_still, {2026, 3, 22, 19, 0, 0}, DrCarryStatus::TooLong, 168},
  };
  for (const Case& c : cases) {
    const DrCarry carry = dr_carry(c.dr, std::span(&c.to, 1));
    EXPECT_EQ(carry.status, c.expected) << c.what;
    EXPECT_NEAR(carry.hours, c.hours, 1e-9) << c.what;
  }
}

TEST(DrCarry, TheInstantFarthestFromTheDrTimeIsNamed) {
  const std::vector<ephemeris::UtcInstant> sights = {
      {2026, 3, 15, 19, 18, 0}, {2026, 3, 12, 7, 0, 0}, {2026, 3, 16, 1, 0, 0}};
  const DrCarry carry = dr_carry(at_speed(6), sights);
  EXPECT_EQ(carry.status, DrCarryStatus::TooLong);
  EXPECT_EQ(carry.farthest, 1U);
  EXPECT_NEAR(carry.hours, -84, 1e-9);
  EXPECT_EQ(dr_carry(at_speed(6), {}).status, DrCarryStatus::Ok);
}

}  // namespace
}  // namespace vormik::reduction
