// Everything a sight session holds: where it started from, the settings now,
// the sights taken, the fix, and what the navigator is typing.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/precise_almanac.h"
#include "session/taken_sight.h"
#include "sight_log/session_setup.h"

namespace vormik {

// What the prompt row is taking.
enum class SessionEntry {
  None,
  Hs,         // the sextant reading of a marked sight
  WatchTime,  // the time of a sight read from a watch, before its Hs
  ChooseSetting,  // the key of the setting to change, or A to reduce every sight again
  Setting,    // a new value for the setting chosen
  SwitchOff,  // the number of a sight to switch off or on again
  CorrectTime,  // the watch's time of the sight chosen, corrected (Enter alone keeps it)
  CorrectHs,    // its sextant reading, corrected (Enter alone keeps it)
};

// The table the cursor keys choose in: the bodies to mark, or the sights
// taken (L acts on the sight chosen there; O, unless told another, and C
// act on it from either table).
enum class SessionTable { Bodies, Sights };

// The settings the navigator may change during the session.
enum class SessionSetting { HeightOfEye, IndexCorrection, Temperature, Pressure, WatchError, Course, Speed };

struct SessionState {
  sight_log::SessionSetup setup;  // the observer and the DR as they stand now
  double watch_error_s = 0;       // the clock's error: UTC = clock − watch error
  std::array<reduction::Limb, ephemeris::kSkyBodyCount> limbs{};  // by listing index
  int chosen = 0;       // the body chosen, an index into setup.bodies
  int first_shown = 0;  // the first body of the table's page
  std::vector<TakenSight> taken;  // in the order taken
  SessionTable table = SessionTable::Bodies;
  int chosen_sight = -1;       // an index into taken, the latest unless chosen; -1 before the first
  int first_sight_shown = 0;   // the first sight of the table's page
  std::optional<SightFixResult> fix;

  SessionEntry entry = SessionEntry::None;
  SessionSetting setting = SessionSetting::HeightOfEye;
  std::string typed;                 // code page 437
  ephemeris::UtcInstant marked;      // the time of the sight being entered or corrected
  bool marked_by_watch = false;      // that time read from a watch
  int marked_body = 0;
  std::string message;               // the last thing said, code page 437
  bool message_is_warning = false;
  bool sheet_shown = false;          // the plotting sheet fills the screen
  std::string log_name;              // as the heading shows it
};

}  // namespace vormik
