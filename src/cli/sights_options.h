// The options of the commands that read sights (reduce, fix, identify): one
// table, each row naming the commands it serves, and the options they fill.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "cli/output_format.h"
#include "ephemeris/precise_almanac.h"
#include "reduction/dead_reckoning.h"
#include "nmea_source/source_name.h"
#include "sight_fix/body_candidates.h"
#include "sight_fix/fix_from_sights.h"
#include "sight_records/sight_columns.h"

namespace vormik {

// The commands of the table, one bit each.
inline constexpr CommandSet kReduceCommand = 1U << 0;
inline constexpr CommandSet kFixCommand = 1U << 1;
inline constexpr CommandSet kIdentifyCommand = 1U << 2;
inline constexpr CommandSet kSightsCommands = kReduceCommand | kFixCommand | kIdentifyCommand;
// The sight session takes the dead reckoning and the observer of these rows.
inline constexpr CommandSet kSessionCommand = 1U << 3;
inline constexpr CommandSet kNoonCommand = 1U << 4;

struct SightsOptions {
  // The command reading them, set before they are read: its formats and name
  // decide what --format takes.
  std::string_view command;
  FormatSet formats = kTextCsvJson;
  SightColumnSet columns = kEverySightColumn;  // of a sights file, those the command reads

  bool help = false;
  std::optional<std::string> sights_file;  // a file name, or "-" for standard input
  SightFieldValues given;                  // --body --time --hs --limb --he --ic --temperature --pressure --zn
  std::optional<double> lat_deg, lon_deg;  // --lat --lon: north, EAST positive (converted from the letters)
  std::optional<ephemeris::UtcInstant> dr_time;  // --dr-time; the first sight's time when not given
  double course_deg = 0, speed_kn = 0;     // --course --speed
  std::string_view dr_option;              // the last of --lat --lon --dr-time --course --speed given
  // reduce, fix --nmea: the DR, course and speed from the ship's NMEA stream
  // instead, read for at most --nmea-wait seconds from a pipe or a server.
  std::optional<nmea_source::SourceName> nmea;
  double nmea_wait_s = 30;
  double dut1_s = 0;                       // --dut1
  Format format = Format::Text;

  std::optional<ephemeris::UtcInstant> at;  // fix --at; the last sight's time when not given
  std::optional<std::string> plot;          // fix --plot FILE, or "-"
  std::optional<double> sigma_arcmin;       // fix --sigma: a sight's standard error known beforehand
  double max_intercept_nm = kDefaultMaxInterceptNm;  // fix and reduce --max-intercept
  CandidateWindow window;                   // identify --hs-within --zn-within

  // A sight log's changes of course and speed after its first DR, which
  // stands for --lat, --lon, --dr-time, --course and --speed.
  std::vector<reduction::MotionChange> dr_changes;
  bool dr_from_log = false;  // the DR above is a sight log's, not the options'

  std::optional<std::string> log;            // session --log FILE
  std::optional<std::vector<int>> bodies;    // session --bodies, listing indexes
  bool best_bodies = false;                  // session --bodies best
  bool night = false;                        // session --night
  bool runs = true;                         // fix --no-runs: false
  bool bias = false;                        // fix --bias
  bool assumed = false;                     // reduce --assumed, fix --assumed
  struct Date {
    int year = 0, month = 0, day = 0;
  };
  std::optional<Date> date;                 // noon --date: the ship's date
};

// Every row, in the order the help lists them.
std::span<const Option<SightsOptions>> sights_option_table();

}  // namespace vormik
