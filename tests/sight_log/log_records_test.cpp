#include "sight_log/log_records.h"

#include <gtest/gtest.h>

namespace vormik::sight_log {
namespace {

using reduction::Limb;

SightRecord record(int number, SightStatus status, int body, ephemeris::UtcInstant time, std::string hs,
                   Limb limb = Limb::Lower) {
  SightRecord r;
  r.number = number;
  r.status = status;
  r.sight.body = body;
  r.sight.time = time;
  r.sight.limb = limb;
  r.sight.height_of_eye_m = 3.048;
  r.sight.index_correction_arcmin = -1.5;
  r.hs_text = std::move(hs);
  return r;
}

SightRecord read_from_a_watch(SightRecord r) {
  r.watch_timed = true;
  return r;
}

TEST(LogRecords, EachRecordIsOneLineOfTheSightsColumns) {
  struct Case {
    SightRecord record;
    std::string line;
  };
  const Case cases[] = {
      {record(1, SightStatus::Taken, 0, {2026, 12, 20, 18, 31, 2.37}, "39 04.7"),
       "1,taken,Sun,2026-12-20T18:31:02.3Z,39 04.7,lower,3.048m,-1.5,10,1010\n"},
      {record(12, SightStatus::Off, 1, {2026, 12, 20, 18, 31, 59.96}, "39.0783", Limb::Upper),
       "12,off,Moon,2026-12-20T18:31:59.9Z,39.0783,upper,3.048m,-1.5,10,1010\n"},
      // A reading with a comma or a quote stays one field.
      {record(3, SightStatus::Taken, 6, {2026, 1, 2, 3, 4, 5}, "39°04,7'"),
       "3,taken,Polaris,2026-01-02T03:04:05.0Z,\"39°04,7'\",lower,3.048m,-1.5,10,1010\n"},
      {record(4, SightStatus::Taken, 6, {2026, 1, 2, 3, 4, 5}, "say \"39\""),
       "4,taken,Polaris,2026-01-02T03:04:05.0Z,\"say \"\"39\"\"\",lower,3.048m,-1.5,10,1010\n"},
      // A sight timed by a watch says so on the line before, in the same write.
      {read_from_a_watch(record(5, SightStatus::Taken, 6, {2026, 1, 2, 3, 4, 5}, "39 04.7")),
       "# watch sight=5\n5,taken,Polaris,2026-01-02T03:04:05.0Z,39 04.7,lower,3.048m,-1.5,10,1010\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(sight_line(c.record), c.line);
}

TEST(LogRecords, TheTopOfALogAndItsDeadReckoningNotesAndSettings) {
  const DrRecord dr{{2026, 12, 20, 18, 0, 0}, {38.666666666666664, -9.3333333333333339}, {45, 6.5}};
  EXPECT_EQ(opening_lines(dr),
            "# vormik sight log\n"
            "# dr time=2026-12-20T18:00:00.0Z lat=38.666666666666664 lon=-9.333333333333334 course=45 speed=6.5\n"
            "sight,status,body,time,hs,limb,he,ic,temperature,pressure\n");
  EXPECT_EQ(note_line("he 2.5m\tfrom\nsight 4"), "# note he 2.5m from sight 4\n");
  EXPECT_EQ(observer_line({{2026, 12, 20, 18, 40, 12.37}, {3.6576, -1.5, -2, 1021.5}, 2.5}),
            "# observer time=2026-12-20T18:40:12.3Z he=3.6576m ic=-1.5 temperature=-2 pressure=1021.5 watch=2.5\n");
}

}  // namespace
}  // namespace vormik::sight_log
