#include "session/session_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "notation/angle_text.h"
#include "position_fix/rhumb_line.h"
#include "session/utc_time.h"
#include "text/cp437.h"
#include "text/wrapped_lines.h"
#include "ui/boxes.h"

namespace vormik {
namespace {

constexpr char kDegree = '\xF8';  // ° in code page 437
constexpr int kNormal = 7, kBright = 15, kGrey = 8, kWarning = 14;
constexpr int kFixCol = 43, kFixWidth = 37;  // the fix pane, right of the bodies
constexpr std::string_view kMoreAbove = "\x18", kMoreBelow = "\x19";  // ↑ and ↓ in code page 437
constexpr char kChosenSight = '\xAE';                                 // «


// A figure rounded as `vormik fix` writes it: one that rounds to zero has no sign.
double shown(double v) { return std::fabs(v) < 0.005 ? 0.0 : v; }

void put(Console& c, int row, int col, std::string_view text, int fg = kNormal, int bg = 0) {
  c.set_colour(fg, bg);
  c.move_cursor(row, col);
  c.write_text(text.substr(0, static_cast<std::size_t>(std::max(0, kCols + 1 - col))));
}

// Room for the texts below whatever the figures: the compiler cannot bound
// them, and a tick writes them into the stack, not the heap.
constexpr std::size_t kAltitudeText = 32, kClockText = 32, kPositionText = 64;

// "39° 04.7'" of an altitude, "-0° 20.5'" below the horizon; minutes rounded once.
void altitude_text(char (&text)[kAltitudeText], double degrees) {
  const long long tenths = std::llround(std::fabs(degrees) * 600);
  std::snprintf(text, sizeof text, "%s%lld%c %02lld.%lld'", degrees * 600 <= -0.5 ? "-" : "", tenths / 600, kDegree,
                tenths % 600 / 10, tenths % 10);
}

std::string altitude(double degrees) {
  char text[kAltitudeText];
  altitude_text(text, degrees);
  return text;
}

// "18:31:02.3": the seconds cut to the tenth.
void clock_text(char (&text)[kClockText], const ephemeris::UtcInstant& t) {
  std::snprintf(text, sizeof text, "%02d:%02d:%04.1f", t.hour, t.minute, std::floor(t.second * 10 + 1e-6) / 10);
}

std::string clock_text(const ephemeris::UtcInstant& t) {
  char text[kClockText];
  clock_text(text, t);
  return text;
}

// " UL" or " LL" after the Sun's or the Moon's name, nothing after another body's.
const char* limb_mark(int body, reduction::Limb limb) {
  return !reduction::has_limb(body) ? "" : limb == reduction::Limb::Upper ? " UL" : " LL";
}

std::string body_label(int body, reduction::Limb limb) {
  return std::string(ephemeris::sky_body_name(body)) + limb_mark(body, limb);
}

// "38° 40.2' N  009° 20.1' W" as the fix's position text has it, into `text`.
void position_text(char (&text)[kPositionText], position_fix::GeoPosition p) {
  const long long lat = std::llround(std::fabs(p.lat_deg) * 600), lon = std::llround(std::fabs(p.lon_deg) * 600);
  std::snprintf(text, sizeof text, "%lld%c %02lld.%lld' %c  %03lld%c %02lld.%lld' %c", lat / 600, kDegree, lat % 600 / 10,
                lat % 10, p.lat_deg < 0 ? 'S' : 'N', lon / 600, kDegree, lon % 600 / 10, lon % 10,
                p.lon_deg < 0 ? 'W' : 'E');
}

// The clock and the DR now: what moves with each tick.
void draw_clock(Console& c, const SessionState& s, const LiveSky& sky, double utc_now) {
  const ephemeris::UtcInstant now = utc_instant(utc_now);
  char text[96], clock[kClockText];
  clock_text(clock, now);
  std::snprintf(text, sizeof text, "UTC %04d-%02d-%02d %s", now.year, now.month, now.day, clock);
  put(c, 2, 3, text, kBright);
  std::snprintf(text, sizeof text, "Watch %+.1f s", s.watch_error_s);
  put(c, 2, 30, text);
  char position[kPositionText];
  position_text(position, sky.dr);
  std::snprintf(text, sizeof text, "DR %s", position);
  put(c, 2, 46, text);
}

void draw_heading(Console& c, const SessionState& s) {
  static const std::string kTitle = cp437("╡ SIGHT SESSION ╞");
  draw_double_box(c, 1, 80, 5, kTitle);
  char text[96];
  const sight_log::ObserverSettings& o = s.setup.observer;
  const position_fix::Motion& motion = s.setup.dr.changes.empty() ? s.setup.dr.motion : s.setup.dr.changes.back().motion;
  std::snprintf(text, sizeof text, "Course %03.0f%c %4.1f kn   HE %.1f m   IC %+.1f'   %.0f%cC   %.0f hPa",
                shown_azimuth(motion.course_deg, 0), kDegree, motion.speed_kn, o.height_of_eye_m,
                o.index_correction_arcmin, o.temperature_c, kDegree, o.pressure_hpa);
  put(c, 3, 3, text);
  put(c, 4, 3, "Log");
  put(c, 4, 7, s.log_name.substr(0, 74));
}

void draw_bodies(Console& c, const SessionState& s, const LiveSky& sky) {
  if (!sky.valid) {
    put(c, kFirstBodyRow, 4, "No places: the time is outside the almanac.", kWarning);
    return;
  }
  for (int i = 0; i < kBodyRows && s.first_shown + i < sky.count; ++i) {
    const int index = s.first_shown + i;
    const LiveBody& b = sky.bodies[static_cast<std::size_t>(index)];
    char text[96];
    char hs[kAltitudeText];
    altitude_text(hs, b.hs_deg);
    char name[24];
    std::snprintf(name, sizeof name, "%s%s", ephemeris::sky_body_name(b.body), limb_mark(b.body, b.limb));
    std::snprintf(text, sizeof text, "%c %-12s %10s %6.1f%c %5.1f", index == s.chosen ? '\xAF' : ' ', name, hs,
                  shown_azimuth(b.zn_deg, 1), kDegree, b.magnitude);
    // The bar stands in the table the cursor keys choose in; the mark stays.
    const bool barred = index == s.chosen && s.table == SessionTable::Bodies;
    put(c, kFirstBodyRow + i, 2, text, barred ? 0 : b.greyed ? kGrey : kNormal, barred ? 7 : 0);
  }
}

// The fix pane's sentences, each wrapped onto the rows left from `row`; when
// they do not all fit, the last row says where the rest are.
void draw_fix_sentences(Console& c, int row, const std::vector<std::string>& sentences) {
  constexpr int kLastRow = kFirstBodyRow + kBodyRows - 1;
  std::vector<std::string> lines;
  for (const std::string& sentence : sentences)
    for (std::string& line : wrapped_lines(screen_text(sentence), kFixWidth, 1)) lines.push_back(std::move(line));
  const bool all_fit = static_cast<int>(lines.size()) <= kLastRow - row + 1;
  for (std::size_t i = 0; i < lines.size() && row <= kLastRow; ++i) {
    const bool last = row == kLastRow && !all_fit;
    put(c, row++, kFixCol, last ? std::string("more: P prints them all") : lines[i], kWarning);
  }
}

void draw_fix(Console& c, const SessionState& s) {
  put(c, kBodyHeadingRow, kFixCol, "Fix");
  int row = kBodyHeadingRow + 1;
  if (!s.fix) {
    put(c, row, kFixCol, "a fix needs two sights or more");
    return;
  }
  if (s.fix->status != position_fix::FixStatus::Ok) {
    std::vector<std::string> sentences{no_fix_sentence(*s.fix)};
    for (const GrossError& g : s.fix->report.gross_errors) sentences.push_back(gross_error_line(s.fix->report, g));
    return draw_fix_sentences(c, row, sentences);
  }
  const FixReport& r = s.fix->report;
  const position_fix::PositionFix& fix = r.fix;
  put(c, row++, kFixCol, screen_text(fix_position_text(fix.position)), kBright);
  put(c, row++, kFixCol, "at " + r.time);
  const position_fix::RhumbLeg& leg = fix.from_dr;
  char text[96];
  std::snprintf(text, sizeof text, "From DR %.1f miles %03.0f%c", shown(leg.distance_nm), shown_azimuth(leg.course_deg, 0),
                kDegree);
  put(c, row++, kFixCol, text);
  if (fix.residual_sd_nm) {
    std::snprintf(text, sizeof text, "Residuals sd %.2f mile", shown(*fix.residual_sd_nm));
    put(c, row++, kFixCol, text);
  }
  if (fix.ellipse) {
    std::snprintf(text, sizeof text, "95%% ellipse %.2f by %.2f mi %03.0f%c", shown(fix.ellipse->semi_major_nm),
                  shown(fix.ellipse->semi_minor_nm), shown_axis(fix.ellipse->major_axis_deg), kDegree);
    put(c, row++, kFixCol, text);
  }
  // The narrow pane may not hold them all: the weightiest first.
  std::vector<FixWarning> warnings = fix_warnings(r);
  std::ranges::stable_sort(warnings, {}, &FixWarning::weight);
  std::vector<std::string> sentences;
  for (FixWarning& w : warnings) sentences.push_back(std::move(w.line));
  draw_fix_sentences(c, row, sentences);
}

// "+2.4'" of minutes of arc to a tenth, one that rounds to 0.0' without a sign.
std::string arcmin_text(double arcmin) {
  const long long tenths = std::llround(arcmin * 10);
  char text[32];
  // A thousand minutes and more (a body misnamed) in whole minutes, in the column.
  if (std::llabs(tenths) >= 10000) {
    std::snprintf(text, sizeof text, "%+lld'", std::llround(arcmin));
    return text;
  }
  std::snprintf(text, sizeof text, "%s%lld.%lld'",
                tenths > 0   ? "+"
                : tenths < 0 ? "-"
                             : "",
                std::llabs(tenths) / 10, std::llabs(tenths) % 10);
  return text;
}

// The residual of sight `index` of the fix's input, when the fix used it.
const position_fix::FixedSight* fixed(const SessionState& s, std::size_t input_index) {
  for (const position_fix::FixedSight& f : s.fix->report.fix.sights)
    if (f.index == input_index) return &f;
  return nullptr;
}

// A sight's residual in the fix, miles toward its body; a sight of a run
// stands on the run's line, above it by its own residual from the run's
// fitted line (a minute of arc is a mile).
struct ShownResidual {
  std::optional<double> nm;
  bool rogue = false;  // left out of its run
};
ShownResidual residual_of(const SessionState& s, std::size_t input_index) {
  const FixReport& r = s.fix->report;
  const int run = input_index < r.sights.size() ? r.sights[input_index].run : -1;
  if (run < 0) {
    const position_fix::FixedSight* f = fixed(s, input_index);
    return {f != nullptr ? std::optional(f->residual_nm) : std::nullopt};
  }
  const FixReportRun& of = r.runs[static_cast<std::size_t>(run)];
  const position_fix::FixedSight* line = fixed(s, of.line);
  for (const FixReportRun::Member& m : of.sights)
    if (m.sight == input_index && line != nullptr) return {line->residual_nm + m.residual_arcmin, m.rogue};
  return {};
}

// Each sight's residual, by its index in the sights taken.
std::vector<ShownResidual> residuals(const SessionState& s) {
  std::vector<ShownResidual> shown_of(s.taken.size());
  if (!s.fix || s.fix->status != position_fix::FixStatus::Ok) return shown_of;
  std::size_t fix_index = 0;  // the sights the fix reads are the logged ones that are on
  for (std::size_t i = 0; i < s.taken.size(); ++i) {
    const TakenSight& t = s.taken[i];
    if (t.on() && t.logged && t.in_almanac) shown_of[i] = residual_of(s, fix_index++);
  }
  return shown_of;
}

}  // namespace

std::vector<TakenRow> taken_rows(const SessionState& s) {
  const std::vector<ShownResidual> res = residuals(s);
  std::vector<TakenRow> rows;
  for (std::size_t i = 0; i < s.taken.size(); ++i) {
    const TakenSight& t = s.taken[i];
    const reduction::Sight& sight = t.record.sight;
    char text[128];
    if (!t.in_almanac) {
      std::snprintf(text, sizeof text, "%2d %-10.10s %s  outside the almanac", t.record.number,
                    body_label(sight.body, sight.limb).c_str(), clock_text(sight.time).c_str());
      rows.push_back({text, kWarning});
      continue;
    }
    const reduction::ReducedSight& r = t.from_dr.reduced;
    // The intercept toward (T) or away (A) from the body, in miles; from a
    // thousand miles on (a body misnamed) in whole miles, to keep its column.
    const double intercept = std::fabs(r.intercept_nm);
    std::snprintf(text, sizeof text, "%2d %-10.10s %s %9s %9s %5.1f%c %5.*f%c %7s", t.record.number,
                  body_label(sight.body, sight.limb).c_str(), clock_text(sight.time).c_str(),
                  altitude(sight.hs_deg).c_str(), altitude(r.ho_deg).c_str(), shown_azimuth(r.zn_deg, 1), kDegree,
                  intercept < 999.95 ? 1 : 0, intercept, r.intercept_nm < 0 ? 'A' : 'T',
                  arcmin_text(t.hs_minus_planned_arcmin).c_str());
    std::string line = text;
    std::snprintf(text, sizeof text, " %+6.2f", shown(res[i].nm.value_or(0)));
    line += res[i].nm ? text : "       ";
    if (!t.on()) line += " off";
    else if (res[i].rogue) line += " rogue";
    else if (!t.logged) line += " NOT";
    else if (t.suspicious) line += " check";
    rows.push_back({line, !t.on() ? kGrey : !t.logged || t.suspicious || res[i].rogue ? kWarning : kNormal});
  }
  return rows;
}

namespace {

// A page of the sights taken from the first one shown; when the cursor keys
// choose in this table, the sight chosen is barred and marked at the row's
// end; arrows at the heading's end tell of sights above and below the page.
void draw_taken(Console& c, const SessionState& s) {
  const std::vector<TakenRow> rows = taken_rows(s);
  const int count = static_cast<int>(rows.size());
  const int first = std::clamp(s.first_sight_shown, 0, std::max(0, count - kTakenRows));
  const int last = std::min(count, first + kTakenRows);
  put(c, kTakenHeadingRow, 1, kTakenHeading);
  if (first > 0) put(c, kTakenHeadingRow, kCols - 1, kMoreAbove, kBright);
  if (last < count) put(c, kTakenHeadingRow, kCols, kMoreBelow, kBright);
  for (int i = first; i < last; ++i) {
    const TakenRow& row = rows[static_cast<std::size_t>(i)];
    if (i != s.chosen_sight || s.table != SessionTable::Sights) {
      put(c, kFirstTakenRow + i - first, 1, row.text, row.colour);
      continue;
    }
    std::string text = row.text;
    text.resize(kCols - 1, ' ');
    put(c, kFirstTakenRow + i - first, 1, text + kChosenSight, 0, 7);
  }
}

std::string_view setting_name(SessionSetting setting) {
  switch (setting) {
    case SessionSetting::HeightOfEye: return "Height of eye (ft, or m as 3m)";
    case SessionSetting::IndexCorrection: return "Index correction (')";
    case SessionSetting::Temperature: return "Temperature (C)";
    case SessionSetting::Pressure: return "Pressure (hPa)";
    case SessionSetting::WatchError: return "Watch error (s, fast +)";
    case SessionSetting::Course: return "Course (true)";
    case SessionSetting::Speed: return "Speed (kn)";
  }
  return "";
}

// The prompt row; returns the column the cursor stands at.
int draw_prompt(Console& c, const SessionState& s) {
  std::string prompt;
  switch (s.entry) {
    case SessionEntry::None: break;
    case SessionEntry::Hs:
      prompt = body_label(s.marked_body, s.limbs[static_cast<std::size_t>(s.marked_body)]) + " at " +
               clock_text(s.marked) + "  Hs? ";
      break;
    case SessionEntry::WatchTime: prompt = "Time of the sight by the watch, hh:mm:ss.s? "; break;
    case SessionEntry::ChooseSetting:
      prompt = "Set (H)E (I)C (T)emp (P)ress (W)atch err (C)ourse (K)nots, (A)ll again? ";
      break;
    case SessionEntry::Setting: prompt = std::string(setting_name(s.setting)) + "? "; break;
    case SessionEntry::CorrectTime:
    case SessionEntry::CorrectHs: {
      const TakenSight& t = s.taken[static_cast<std::size_t>(s.chosen_sight)];
      prompt = "Correct sight " + std::to_string(t.record.number) + " " +
               body_label(t.record.sight.body, t.record.sight.limb);
      if (s.entry == SessionEntry::CorrectTime) prompt += ", its time by the watch? ";
      else prompt += " at " + clock_text(s.marked) + ", Hs? ";
      break;
    }
    case SessionEntry::SwitchOff:
      prompt = "Switch off (or on again) sight number";
      if (s.chosen_sight >= 0 && s.chosen_sight < static_cast<int>(s.taken.size()))
        prompt += " (Enter: " + std::to_string(s.taken[static_cast<std::size_t>(s.chosen_sight)].record.number) + ")";
      prompt += "? ";
      break;
  }
  if (!s.message.empty()) put(c, kMessageRow, 2, s.message, s.message_is_warning ? kWarning : kNormal);
  if (s.entry == SessionEntry::None) return 1;
  const std::string line = prompt + s.typed;
  put(c, kPromptRow, 2, line, kBright);
  return std::min(kCols, 2 + static_cast<int>(line.size()));
}

}  // namespace

std::string screen_text(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.substr(i).starts_with("′")) {
      text += '\'';
      i += 2;
    } else if (utf8.substr(i).starts_with("–")) {
      text += '-';
      i += 2;
    } else {
      text += utf8[i];
    }
  }
  return cp437(text);
}

std::string default_log_name(double utc_now) {
  const ephemeris::UtcInstant t = utc_instant(utc_now);
  char name[48];
  std::snprintf(name, sizeof name, "VORMIK-SIGHTS-%04d-%02d-%02d.csv", t.year, t.month, t.day);
  return name;
}

SessionBackground session_background(Console& c, const SessionState& s) {
  c.set_colour(kNormal, 0);
  c.clear_screen();
  draw_heading(c, s);
  put(c, kBodyHeadingRow, 2, "  Body              Hs        Zn   Magn");
  draw_fix(c, s);
  draw_taken(c, s);
  const int prompt_col = draw_prompt(c, s);
  // Tab goes to the other table; among the sights, the keys that act on the sight chosen.
  const bool in_bodies = s.table == SessionTable::Bodies;
  put(c, kKeysRow, 1,
      in_bodies ? "Space Mark Tab Sights L Limb W Watch O Off S Set G Sheet N Night P Print F1 Help"
                : "Space Mark Tab Bodies C Correct L Limb O Off G Sheet N Night P Print F1 Help");
  c.set_colour(kNormal, 0);
  c.set_cursor_visible(s.entry != SessionEntry::None);
  c.move_cursor(kPromptRow, prompt_col);
  return {c.snapshot()};
}

void draw_session(Console& c, const SessionState& s, const SessionBackground& background, const LiveSky& sky,
                  double utc_now) {
  c.restore(background.screen);
  draw_clock(c, s, sky, utc_now);
  draw_bodies(c, s, sky);
  c.set_colour(kNormal, 0);
  c.move_cursor(background.screen.row, background.screen.col);
}

}  // namespace vormik
