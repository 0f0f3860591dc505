// The sight log: every sight of a session, each change and each switch-off,
// one record a line, appended the moment it is entered and never rewritten.
// It is a sights file as `vormik fix --sights` reads it:
//
//   # vormik sight log
//   # dr time=2026-12-20T18:00:00Z lat=38.666667 lon=-9.333333 course=45 speed=6
//   sight,status,body,time,hs,limb,he,ic,temperature,pressure
//   1,taken,Sun,2026-12-20T18:31:02.3Z,39 04.7,lower,3.048m,-1.5,10,1010
//   1,off,Sun,2026-12-20T18:31:02.3Z,39 04.7,lower,3.048m,-1.5,10,1010
//
// A record restating a sight's number supersedes the earlier ones: the last
// one stands (a correction of the reading, the time or the limb restates the
// sight so), and "off" leaves the sight out of the fix. A "# watch" line just
// before a record says that its time was read from a watch:
//
//   # watch sight=2
//   2,taken,Deneb,2026-12-20T18:32:00.0Z,52 50.1,lower,3.048m,-1.5,10,1010
//
// A "# dr" line is the
// dead reckoning from its time on (a change of course or speed adds one); a
// "# note" line tells what changed, for the reader of the log, and a
// "# observer" line after it gives the settings then in force, for a session
// that resumes the log:
//
//   # observer time=2026-12-20T18:40:00.0Z he=4m ic=-1.5 temperature=10 pressure=1010 watch=2.5
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "ephemeris/precise_almanac.h"
#include "position_fix/rhumb_line.h"
#include "reduction/sight.h"
#include "sight_log/session_setup.h"

namespace vormik::sight_log {

inline constexpr std::string_view kLogTitle = "# vormik sight log";
inline constexpr std::string_view kColumnHeader = "sight,status,body,time,hs,limb,he,ic,temperature,pressure";
inline constexpr std::string_view kWatchTimedPrefix = "# watch ";

// The dead reckoning from `time` on: the position then, the course and speed after.
struct DrRecord {
  ephemeris::UtcInstant time;
  position_fix::GeoPosition position;  // north and east positive
  position_fix::Motion motion;
};

// The watch error the session takes, seconds either way.
inline constexpr double kMostWatchErrorS = 3600;

// The observer's settings and the watch error (seconds, fast +) from `time` on.
struct ObserverRecord {
  ephemeris::UtcInstant time;
  ObserverSettings observer;
  double watch_error_s = 0;
};

enum class SightStatus { Taken, Off };

struct SightRecord {
  int number = 0;  // 1, 2, … in the order taken; a later record of a number supersedes
  SightStatus status = SightStatus::Taken;
  reduction::Sight sight;  // its time cut to the tenth of a second, as logged
  std::string hs_text;     // the sextant reading as the navigator typed it
  bool watch_timed = false;  // its time read from a watch, not marked by the clock
};

// The lines of each record, each ended by "\n". Numbers are written in their
// shortest form that reads back to the same value.
// The top of a new log: the title, the dead reckoning the session starts
// from, and the column header.
std::string opening_lines(const DrRecord& dr);
std::string dr_line(const DrRecord& dr);
std::string sight_line(const SightRecord& record);  // with its "# watch" line when watch-timed
std::string note_line(std::string_view text);  // the text on one line, control characters as blanks
std::string observer_line(const ObserverRecord& record);

// "2026-12-20T18:31:02.3Z": the seconds cut to the tenth.
std::string log_time_text(const ephemeris::UtcInstant& t);

// The instant cut to the tenth of a second, as the log keeps it.
ephemeris::UtcInstant cut_to_tenth(ephemeris::UtcInstant t);

}  // namespace vormik::sight_log
