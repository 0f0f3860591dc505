#include "sight_log/log_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "notation/date_time_text.h"

namespace vormik::sight_log {
namespace {

// A log as a session leaves it: a sight corrected, one switched off and on
// again, one switched off, a change of course, the observer's settings
// changed twice, and lines that are no record.
constexpr std::string_view kLog =
    "# vormik sight log\n"
    "# dr time=2026-12-20T18:00:00.0Z lat=38.5 lon=-9.25 course=45 speed=12\n"
    "sight,status,body,time,hs,limb,he,ic,temperature,pressure\n"
    "1,taken,Capella,2026-12-20T18:30:00.0Z,31 49.3,lower,3m,-1.2,5,1020\n"
    "2,taken,Sun,2026-12-20T18:31:00.5Z,\"12°10.4'\",upper,3m,-1.2,5,1020\n"
    "3,taken,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\r\n"
    "2,off,Sun,2026-12-20T18:31:00.5Z,\"12°10.4'\",upper,3m,-1.2,5,1020\n"
    "# note he 2.5m from 2026-12-20T18:33:00.0Z\n"
    "# observer time=2026-12-20T18:33:00.0Z he=2.5m ic=-1.2 temperature=5 pressure=1020 watch=0\n"
    "1,taken,Capella,2026-12-20T18:30:00.0Z,31 49.5,lower,2.5m,-1.2,5,1020\n"
    "# dr time=2026-12-20T18:34:00.0Z lat=38.6 lon=-9.2 course=90 speed=6\n"
    "3,off,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\n"
    "3,taken,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\n"
    "# observer time=2026-12-20T18:35:00.2Z he=8ft ic=-0.8 temperature=4 pressure=1018 watch=-1.5\n"
    "0,taken,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\n"
    "4,lost,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\n"
    "5,taken,Deneb,2026-12-20T18:32:00.0Z,95,lower,3m,-1.2,5,1020\n"
    "6,taken,Deneb\n"
    "# dr time=2026-12-20T18:34:00.0Z lat=91 lon=-9.2 course=90 speed=6\n"
    "# observer time=2026-12-20T18:36:00.0Z he=2.5m ic=-0.8 temperature=4 pressure=1018 watch=4000\n";

TEST(LogReading, EachSightStandsAsItsLastRecordHasIt) {
  const LogReading r = read_log(kLog);
  ASSERT_EQ(r.sights.size(), 3U);
  EXPECT_EQ(r.sights[0].number, 1);
  EXPECT_EQ(r.sights[0].hs_text, "31 49.5");
  EXPECT_NEAR(r.sights[0].sight.hs_deg, 31 + 49.5 / 60, 1e-12);
  EXPECT_EQ(r.sights[0].sight.height_of_eye_m, 2.5);
  EXPECT_EQ(r.sights[1].status, SightStatus::Off);
  EXPECT_EQ(r.sights[1].sight.body, 0);
  EXPECT_EQ(r.sights[1].sight.limb, reduction::Limb::Upper);
  EXPECT_EQ(r.sights[1].hs_text, "12°10.4'");
  EXPECT_EQ(r.sights[1].sight.time.second, 0.5);
  EXPECT_EQ(r.sights[2].status, SightStatus::Taken);  // off, then on again
  EXPECT_EQ(r.sights[2].sight.index_correction_arcmin, -1.2);
  EXPECT_EQ(r.sights[2].sight.temperature_c, 5);
  EXPECT_EQ(r.sights[2].sight.pressure_hpa, 1020);
  ASSERT_EQ(r.dead_reckonings.size(), 2U);
  const DrRecord& last = r.dead_reckonings.back();
  EXPECT_EQ(last.time.minute, 34);
  EXPECT_EQ(last.position.lat_deg, 38.6);
  EXPECT_EQ(last.position.lon_deg, -9.2);
  EXPECT_EQ(last.motion.course_deg, 90);
  EXPECT_EQ(last.motion.speed_kn, 6);
  EXPECT_EQ(r.dead_reckonings.front().motion.speed_kn, 12);
  // The settings of the last observer line that reads.
  ASSERT_TRUE(r.observer);
  EXPECT_EQ(r.observer->time.minute, 35);
  EXPECT_EQ(r.observer->time.second, 0.2);
  EXPECT_NEAR(r.observer->observer.height_of_eye_m, 8 * 0.3048, 1e-12);
  EXPECT_EQ(r.observer->observer.index_correction_arcmin, -0.8);
  EXPECT_EQ(r.observer->observer.temperature_c, 4);
  EXPECT_EQ(r.observer->observer.pressure_hpa, 1018);
  EXPECT_EQ(r.observer->watch_error_s, -1.5);
}

TEST(LogReading, LinesThatAreNoRecordAreToldByLine) {
  const LogReading r = read_log(kLog);
  ASSERT_EQ(r.problems.size(), 6U);
  const long long lines[] = {15, 16, 17, 18, 19, 20};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(r.problems[i].line, lines[i]) << r.problems[i].why;
  EXPECT_EQ(r.problems[0].why, "sight \"0\": must be a sight number, 1 or more");
  EXPECT_EQ(r.problems[1].why, "status \"lost\": must be taken or off");
  EXPECT_EQ(r.problems[2].why.substr(0, 22), "sight 5: hs \"95\": must");
  EXPECT_EQ(r.problems[5].why.substr(0, 44), "the observer's settings need time=, he=, ic=");
  EXPECT_TRUE(is_sight_log("# vormik sight log"));
  EXPECT_TRUE(is_sight_log("# vormik sight log\r"));
  EXPECT_FALSE(is_sight_log("body,time,hs"));
  EXPECT_FALSE(is_sight_log("# vormik sight log,he,ic"));
}

// A "# watch" line marks the record right after it as timed by a watch,
// through comments, and no other: not a record of another sight, not a
// later record of the same sight that does not restate it.
TEST(LogReading, AWatchLineMarksTheRecordAfterItAsWatchTimed) {
  constexpr std::string_view kHead =
      "# vormik sight log\n"
      "# dr time=2026-12-20T18:00:00.0Z lat=38.5 lon=-9.25 course=45 speed=12\n"
      "sight,status,body,time,hs,limb,he,ic,temperature,pressure\n";
  constexpr std::string_view kSight1 = "1,taken,Capella,2026-12-20T18:30:00.0Z,31 49.3,lower,3m,-1.2,5,1020\n";
  constexpr std::string_view kSight2 = "2,taken,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3m,-1.2,5,1020\n";
  const struct {
    std::string lines;
    bool first_watch_timed, second_watch_timed;
    std::size_t problems;
  } cases[] = {
      {"# watch sight=2\n" + std::string(kSight2) + std::string(kSight1), false, true, 0},
      {"# watch sight=2\n# note he 3m\n" + std::string(kSight2) + std::string(kSight1), false, true, 0},
      {"# watch sight=2\n" + std::string(kSight1) + std::string(kSight2), false, false, 0},
      {"# watch sight=2\n" + std::string(kSight2) + std::string(kSight1) + std::string(kSight2), false, false, 0},
      {"# watch sight=0\n" + std::string(kSight2) + "# watch sight=1x\n" + std::string(kSight1), false, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const LogReading r = read_log(std::string(kHead) + c.lines);
    ASSERT_EQ(r.sights.size(), 2U);
    EXPECT_EQ(r.sights[0].watch_timed, c.first_watch_timed);
    EXPECT_EQ(r.sights[1].watch_timed, c.second_watch_timed);
    ASSERT_EQ(r.problems.size(), c.problems);
    for (const LogProblem& p : r.problems)
      EXPECT_EQ(p.why, "a watch-timed sight's line needs sight= (its number, 1 or more)");
  }
}

// As every reader of times: second 60 only where UTC had a leap second.
TEST(LogReading, TakesASecond60OnlyInAMinuteWithALeapSecond) {
  const LogReading r = read_log(
      "# vormik sight log\n"
      "# dr time=2026-12-20T18:00:60.0Z lat=38.5 lon=-9.25 course=45 speed=12\n"
      "# dr time=2016-12-31T23:59:60.0Z lat=38.5 lon=-9.25 course=45 speed=12\n"
      "sight,status,body,time,hs,limb,he,ic,temperature,pressure\n"
      "1,taken,Capella,2026-12-20T18:30:60.0Z,31 49.3,lower,3m,-1.2,5,1020\n"
      "2,taken,Capella,2016-12-31T23:59:60.5Z,31 49.3,lower,3m,-1.2,5,1020\n");
  ASSERT_EQ(r.dead_reckonings.size(), 1U);
  EXPECT_EQ(r.dead_reckonings[0].time.year, 2016);
  EXPECT_EQ(r.dead_reckonings[0].time.second, 60);
  ASSERT_EQ(r.sights.size(), 1U);
  EXPECT_EQ(r.sights[0].number, 2);
  EXPECT_EQ(r.sights[0].sight.time.second, 60.5);
  ASSERT_EQ(r.problems.size(), 2U);
  EXPECT_EQ(r.problems[0].line, 2);
  EXPECT_EQ(r.problems[0].why, "time=2026-12-20T18:00:60.0Z: " + std::string(kNoSuchLeapSecond));
  EXPECT_EQ(r.problems[1].line, 5);
  EXPECT_EQ(r.problems[1].why, "sight 1: time \"2026-12-20T18:30:60.0Z\": " + std::string(kNoSuchLeapSecond));
}

// A line longer than a record can be, and control characters in a refused
// field: told by line with the value shown harmlessly, the records after it read.
TEST(LogReading, ALongLineOrATerminalControlInAFieldIsToldSafely) {
  using namespace std::string_literals;
  const std::string record = "1,taken,Capella,2026-12-20T18:30:00.0Z,31 49.3,lower,3m,-1.2,5,1020\n";
  const std::string text = std::string(kLog.substr(0, kLog.find("1,taken"))) + std::string(10'000'000, 'z') + "\n" +
                           std::string(kMaxLogLineBytes + 1, ',') + "\n" + "2,\x1b]2;t\x07\0,Sun,,,,,,,\n"s + record;
  const LogReading r = read_log(text);
  ASSERT_EQ(r.problems.size(), 3U);
  EXPECT_EQ(r.problems[0].line, 4);
  EXPECT_EQ(r.problems[0].why, "longer than 1024 bytes");
  EXPECT_EQ(r.problems[1].line, 5);
  EXPECT_EQ(r.problems[1].why, "longer than 1024 bytes");
  EXPECT_EQ(r.problems[2].why, "status \"\\x1B]2;t\\x07\\x00\": must be taken or off");
  ASSERT_EQ(r.sights.size(), 1U);
  EXPECT_EQ(r.sights[0].hs_text, "31 49.3");
}

}  // namespace
}  // namespace vormik::sight_log
