#include "session/session_screen.h"

#include <cmath>
#include <cstdio>

#include "notation/angle_text.h"
#include "notation/decimal_text.h"
#include "reduction/dr_carry.h"
#include "session/live_sky.h"
#include "session/session_help.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "session/sheet_view.h"
#include "session/session_print.h"
#include "ui/failures.h"
#include "session/utc_time.h"
#include "sight_log/log_file.h"
#include "sight_log/log_reading.h"
#include "sight_records/sight_columns.h"
#include "text/cp437.h"
#include "ui/soft_keys.h"
#include "ui/tones.h"

namespace vormik {
namespace {

using sight_log::DrRecord;
using sight_log::SightRecord;
using sight_log::SightStatus;

constexpr std::size_t kLongestEntry = 24;
constexpr double kTickSeconds = 0.1;  // the clock shows tenths of a second

class Session {
 public:
  Session(Console& console, sight_log::LogFile log, SessionState state)
      : console_(console), log_(std::move(log)), s_(std::move(state)) {}

  void start();
  void run();

 private:
  double utc_now() { return console_.utc_seconds() - s_.watch_error_s; }
  void say(std::string text, bool warning = false) {
    s_.message = std::move(text);
    s_.message_is_warning = warning;
  }
  // The live figures are those of the second the clock shows.
  void refresh_sky(double now) {
    sky_second_ = std::floor(now);
    update_live_sky(sky_, s_.setup, s_.limbs, utc_instant(sky_second_));
  }
  void refresh_fix() { s_.fix = session_fix(s_.taken, s_.setup.dr); }
  bool log_lines(const std::string& lines, std::string& why);
  void take_sight(double hs_deg);
  void relog(TakenSight& t, const char* what);
  void idle_key(const std::string& key, double now);
  void sheet_key(const std::string& key);
  void print();
  bool fix_found() const { return s_.fix && s_.fix->status == position_fix::FixStatus::Ok; }
  void entry_key(const std::string& key, double now);
  void commit_entry(double now);
  void commit_setting(const std::string& text, double now);
  void move_choice(int by, bool by_page = false);
  void choose_sight(int index);
  bool sights_to_choose();
  void switch_table();
  void toggle_limb(double now);
  // N: night colours, red on black, or day colours again.
  void toggle_palette() { console_.set_palette(console_.palette() == Palette::Day ? Palette::Night : Palette::Day); }
  TakenSight& chosen_sight() { return s_.taken[static_cast<std::size_t>(s_.chosen_sight)]; }
  std::optional<double> typed_hs(const std::string& text);
  std::optional<ephemeris::UtcInstant> typed_watch_time(const std::string& text, double now);
  void correct_sight(std::optional<double> hs_deg);

  Console& console_;
  sight_log::LogFile log_;
  SessionState s_;
  LiveSky sky_;
  double sky_second_ = -1;
  std::string sheet_note_;  // said over the sheet's keys
  bool leave_ = false;
};

bool Session::log_lines(const std::string& lines, std::string& why) {
  if (const auto failure = log_.append(lines)) {
    why = *failure;
    return false;
  }
  return true;
}

void Session::start() {
  const sight_log::LogReading reading = sight_log::read_log(log_.text_at_open());
  if (log_.was_empty()) {
    std::string why;
    const DrRecord dr{s_.setup.dr.time, s_.setup.dr.position, s_.setup.dr.motion};
    if (!log_lines(sight_log::opening_lines(dr), why)) say(cp437("The log's first lines NOT written: " + why), true);
  } else if (const auto track = sight_log::logged_track(reading)) {
    s_.setup.dr = *track;
  }
  // The settings as the session before left them, whatever the command line says.
  if (reading.observer) {
    s_.setup.observer = reading.observer->observer;
    s_.watch_error_s = reading.observer->watch_error_s;
  }
  const double now = utc_now();
  for (const SightRecord& record : reading.sights) {
    TakenSight& t = s_.taken.emplace_back();
    t.record = record;
    t.logged = true;
    reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
  }
  if (!s_.taken.empty() || reading.observer) {
    std::string resumed = "Resumed " + std::to_string(s_.taken.size()) + " sights";
    if (reading.observer) resumed += " and the settings of " + sight_log::log_time_text(reading.observer->time).substr(11, 10);
    say(resumed + " from the log");
  }
  if (!reading.problems.empty())
    say(std::to_string(reading.problems.size()) + " lines of the log are no record and were left out: line " +
            std::to_string(reading.problems.front().line),
        true);
  // A log of days ago holds the DR the session takes up: carried to now, a
  // moving one is far off, and every Hs the table plans with it.
  const ephemeris::UtcInstant at_start = utc_instant(now);
  if (const reduction::DrCarry carry = reduction::dr_carry(s_.setup.dr, {&at_start, 1});
      carry.status == reduction::DrCarryStatus::TooLong)
    say("The log's DR is carried " + std::to_string(std::lround(std::fabs(carry.hours))) +
            " hours to now: for a new DR, start a new log",
        true);
  choose_sight(static_cast<int>(s_.taken.size()) - 1);
  refresh_fix();
  refresh_sky(now);
}

void Session::take_sight(double hs_deg) {
  TakenSight& t = s_.taken.emplace_back();
  SightRecord& r = t.record;
  r.number = s_.taken.size() > 1 ? s_.taken[s_.taken.size() - 2].record.number + 1 : 1;
  r.sight.body = s_.marked_body;
  r.sight.time = sight_log::cut_to_tenth(s_.marked);
  r.sight.hs_deg = hs_deg;
  r.sight.limb = reduction::has_limb(s_.marked_body) ? s_.limbs[static_cast<std::size_t>(s_.marked_body)]
                                                     : reduction::Limb::Lower;
  sight_log::apply_observer(s_.setup.observer, r.sight);
  r.hs_text = cp437_to_utf8(s_.typed);
  r.watch_timed = s_.marked_by_watch;
  reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
  choose_sight(static_cast<int>(s_.taken.size()) - 1);  // the table follows the sights as they come in
  relog(t, "taken");
}

// Appends the sight's record; the screen says "taken" only once the disk has it.
void Session::relog(TakenSight& t, const char* what) {
  std::string why;
  t.logged = log_lines(sight_log::sight_line(t.record), why);
  t.not_logged_why = why;
  const std::string name = ephemeris::sky_body_name(t.record.sight.body);
  if (t.logged) say("Sight " + std::to_string(t.record.number) + " " + what + ": " + name);
  else say(cp437("Sight NOT logged: " + why + " (R tries again)"), true);
  if (t.logged && t.suspicious && t.on()) {
    std::string text = "Sight " + std::to_string(t.record.number) + ": Hs-planned beyond 30', check it";
    if (!t.candidates.empty()) text += "; nearest: " + std::string(ephemeris::sky_body_name(t.candidates[0].body));
    if (t.candidates.size() > 1) text += ", " + std::string(ephemeris::sky_body_name(t.candidates[1].body));
    say(text, true);
  }
  refresh_fix();
}

// Moves the choice in the table the cursor keys choose in, by rows or by pages.
void Session::move_choice(int by, bool by_page) {
  if (s_.table == SessionTable::Sights) return choose_sight(s_.chosen_sight + by * (by_page ? kTakenRows : 1));
  if (sky_.count == 0) return;
  s_.chosen = std::clamp(s_.chosen + by * (by_page ? kBodyRows : 1), 0, sky_.count - 1);
  if (s_.chosen < s_.first_shown) s_.first_shown = s_.chosen;
  if (s_.chosen >= s_.first_shown + kBodyRows) s_.first_shown = s_.chosen - kBodyRows + 1;
}

// Chooses sight `index` (held to the sights there are) and scrolls the table to it.
void Session::choose_sight(int index) {
  const int count = static_cast<int>(s_.taken.size());
  if (count == 0) return;
  s_.chosen_sight = std::clamp(index, 0, count - 1);
  if (s_.chosen_sight < s_.first_sight_shown) s_.first_sight_shown = s_.chosen_sight;
  if (s_.chosen_sight >= s_.first_sight_shown + kTakenRows) s_.first_sight_shown = s_.chosen_sight - kTakenRows + 1;
}

// Whether there are sights taken; says so with a beep when there are none.
bool Session::sights_to_choose() {
  if (!s_.taken.empty()) return true;
  say("No sights taken yet to choose from");
  error_beep(console_);
  return false;
}

void Session::switch_table() {
  if (!sights_to_choose()) return;
  s_.table = s_.table == SessionTable::Bodies ? SessionTable::Sights : SessionTable::Bodies;
}

// L: the limb of the body chosen, for its live Hs and the sights to come; in
// the sights taken, the limb of the sight chosen, logged as its correction.
void Session::toggle_limb(double now) {
  const auto other = [](reduction::Limb l) {
    return l == reduction::Limb::Lower ? reduction::Limb::Upper : reduction::Limb::Lower;
  };
  if (s_.table == SessionTable::Sights) {
    TakenSight& t = chosen_sight();
    if (!reduction::has_limb(t.record.sight.body)) return error_beep(console_);
    t.record.sight.limb = other(t.record.sight.limb);
    reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
    const bool upper = t.record.sight.limb == reduction::Limb::Upper;
    return relog(t, upper ? "corrected to the upper limb" : "corrected to the lower limb");
  }
  if (sky_.count == 0) return error_beep(console_);
  const int body = sky_.bodies[static_cast<std::size_t>(s_.chosen)].body;
  if (!reduction::has_limb(body)) return error_beep(console_);
  auto& limb = s_.limbs[static_cast<std::size_t>(body)];
  limb = other(limb);
  refresh_sky(now);
}

void Session::idle_key(const std::string& key, double now) {
  if (key.size() == 2) {  // an extended key
    switch (static_cast<unsigned char>(key[1])) {
      case scan::Up: return move_choice(-1);
      case scan::Down: return move_choice(1);
      case scan::PgUp: return move_choice(-1, true);
      case scan::PgDn: return move_choice(1, true);
      case scan::F1: return show_session_help(console_);
      default: return error_beep(console_);
    }
  }
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  switch (c) {
    case ' ':
      if (sky_.count == 0) return error_beep(console_);
      s_.marked = utc_instant(now);
      s_.marked_body = sky_.bodies[static_cast<std::size_t>(s_.chosen)].body;
      s_.marked_by_watch = false;
      s_.entry = SessionEntry::Hs;
      s_.typed.clear();
      return;
    case '\t': return switch_table();
    case 'L': return toggle_limb(now);
    case 'W':
      if (sky_.count == 0) return error_beep(console_);
      s_.marked_body = sky_.bodies[static_cast<std::size_t>(s_.chosen)].body;
      s_.entry = SessionEntry::WatchTime;
      s_.typed.clear();
      return;
    case 'C':
      if (!sights_to_choose()) return;
      // A sight marked by the clock has the instant of its key; one read from a watch may be misread.
      s_.marked = chosen_sight().record.sight.time;
      s_.entry = chosen_sight().record.watch_timed ? SessionEntry::CorrectTime : SessionEntry::CorrectHs;
      s_.typed.clear();
      return;
    case 'O':
      if (!sights_to_choose()) return;
      s_.entry = SessionEntry::SwitchOff;
      s_.typed.clear();
      return;
    case 'S': s_.entry = SessionEntry::ChooseSetting; s_.typed.clear(); return;
    case 'R':
      for (TakenSight& t : s_.taken)
        if (!t.logged) relog(t, t.on() ? "taken" : "switched off");
      return;
    case 'N': return toggle_palette();
    case 'G':
      if (!fix_found()) {
        say("The plotting sheet needs a fix: two sights or more");
        return error_beep(console_);
      }
      s_.sheet_shown = true;
      return;
    case 'P': return print();
    case kEsc: leave_ = true; return;
    default: return error_beep(console_);
  }
}

void Session::sheet_key(const std::string& key) {
  const int c = key.size() == 1 ? std::toupper(static_cast<unsigned char>(key[0])) : 0;
  sheet_note_.clear();
  if (c == 'G' || c == kEsc) s_.sheet_shown = false;
  else if (c == 'N') toggle_palette();
  else if (c == 'P') {
    print();
    sheet_note_ = s_.message;  // the sheet shows how printing went until the next key
  } else error_beep(console_);
}

// Through the planner's printer: "Printer is not ready" when it fails.
void Session::print() {
  try {
    print_session(console_, s_);
    say("Printed");
  } catch (const PrinterNotReady&) {
    say("Printer is not ready", true);
    alarm_beep(console_);
  }
}

// The settings by the key that chooses them after S.
struct SettingKey {
  char key;
  SessionSetting setting;
};
constexpr SettingKey kSettingKeys[] = {
    {'H', SessionSetting::HeightOfEye}, {'I', SessionSetting::IndexCorrection}, {'T', SessionSetting::Temperature},
    {'P', SessionSetting::Pressure},    {'W', SessionSetting::WatchError},      {'C', SessionSetting::Course},
    {'K', SessionSetting::Speed},
};

void Session::entry_key(const std::string& key, double now) {
  if (key.size() != 1) return error_beep(console_);
  const char c = key[0];
  if (c == kEsc) {
    s_.entry = SessionEntry::None;
    s_.typed.clear();
    return;
  }
  if (s_.entry == SessionEntry::ChooseSetting) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == 'A') {
      s_.entry = SessionEntry::None;
      bool all_logged = true;
      for (TakenSight& t : s_.taken) {
        sight_log::apply_observer(s_.setup.observer, t.record.sight);
        reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
        relog(t, "reduced again");
        all_logged = all_logged && t.logged;
      }
      if (all_logged) say(std::to_string(s_.taken.size()) + " sights reduced again with the HE, IC, temperature and pressure now");
      return;
    }
    for (const SettingKey& k : kSettingKeys) {
      if (k.key != upper) continue;
      s_.setting = k.setting;
      s_.entry = SessionEntry::Setting;
      return;
    }
    return error_beep(console_);
  }
  if (c == kEnter) return commit_entry(now);
  if (c == kBackspace) {
    if (!s_.typed.empty()) s_.typed.pop_back();
    return;
  }
  if (static_cast<unsigned char>(c) < 32 || s_.typed.size() >= kLongestEntry) return error_beep(console_);
  s_.typed += c;
}

// "hh:mm:ss[.s]" of the watch, on the day of `now` (the day before when that
// would be more than a minute ahead of now), less the watch error.
std::optional<ephemeris::UtcInstant> watch_time(std::string_view text, double now, double watch_error_s) {
  int h = 0, m = 0, used = 0;
  double sec = 0;
  // Digits, colons and a decimal point only: scanf alone would take blanks,
  // signs and exponents ("-1:-1:0" for 22:59 the day before).
  if (text.find_first_not_of("0123456789:.") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  if (std::sscanf(copy.c_str(), "%2d:%2d:%lf%n", &h, &m, &sec, &used) != 3 || used != static_cast<int>(copy.size()) ||
      h > 23 || m > 59 || !(sec >= 0 && sec < 60))
    return std::nullopt;
  ephemeris::UtcInstant t = utc_instant(now + watch_error_s);
  t.hour = h;
  t.minute = m;
  t.second = sec;
  double at = posix_seconds(t) - watch_error_s;
  if (at > now + 60) at -= 86400;
  return utc_instant(at);
}

void Session::commit_entry(double now) {
  const std::string text = cp437_to_utf8(s_.typed);
  switch (s_.entry) {
    case SessionEntry::Hs: {
      const auto hs = typed_hs(text);
      if (!hs) return;
      s_.entry = SessionEntry::None;
      take_sight(*hs);
      s_.typed.clear();
      return;
    }
    case SessionEntry::WatchTime: {
      const auto t = typed_watch_time(text, now);
      if (!t) return;
      s_.marked = *t;
      s_.marked_by_watch = true;
      s_.entry = SessionEntry::Hs;
      s_.typed.clear();
      return;
    }
    case SessionEntry::CorrectTime: {
      if (!text.empty()) {
        const auto t = typed_watch_time(text, now);
        if (!t) return;
        s_.marked = *t;
      }
      s_.entry = SessionEntry::CorrectHs;
      s_.typed.clear();
      return;
    }
    case SessionEntry::CorrectHs: {
      std::optional<double> hs;
      if (!text.empty() && !(hs = typed_hs(text))) return;
      s_.entry = SessionEntry::None;
      correct_sight(hs);
      s_.typed.clear();
      return;
    }
    case SessionEntry::SwitchOff: {
      // Nothing typed: the sight chosen.
      const auto number = read_decimal_within(text, 1, 1e6);
      TakenSight* found = text.empty() ? &chosen_sight() : nullptr;
      for (TakenSight& t : s_.taken)
        if (number && t.record.number == *number) found = &t;
      if (found == nullptr) {
        say("No sight of that number", true);
        return error_beep(console_);
      }
      s_.entry = SessionEntry::None;
      s_.typed.clear();
      found->record.status = found->on() ? SightStatus::Off : SightStatus::Taken;
      relog(*found, found->on() ? "on again" : "switched off");
      return;
    }
    case SessionEntry::Setting: return commit_setting(text, now);
    case SessionEntry::ChooseSetting:
    case SessionEntry::None: return;
  }
}

// The reading typed, or nothing, said why, with a beep.
std::optional<double> Session::typed_hs(const std::string& text) {
  const auto hs = read_sextant_altitude(text);
  if (hs) return hs;
  say(cp437("Hs \"" + text + "\": must be " + std::string(kSextantAltitudeForms)), true);
  error_beep(console_);
  return std::nullopt;
}

std::optional<ephemeris::UtcInstant> Session::typed_watch_time(const std::string& text, double now) {
  const auto t = watch_time(text, now, s_.watch_error_s);
  if (t) return t;
  say("The time must be hh:mm:ss or hh:mm:ss.s, by the watch", true);
  error_beep(console_);
  return std::nullopt;
}

// C: the sight chosen read again, its time (now in `marked`) and its Hs
// (when given), logged as a record that supersedes the sight's earlier ones;
// the sight and the fix are reduced again.
void Session::correct_sight(std::optional<double> hs_deg) {
  TakenSight& t = chosen_sight();
  reduction::Sight& sight = t.record.sight;
  const ephemeris::UtcInstant time = sight_log::cut_to_tenth(s_.marked);
  if (!hs_deg && posix_seconds(time) == posix_seconds(sight.time)) {
    say("Sight " + std::to_string(t.record.number) + " stays as it was");
    return;
  }
  sight.time = time;
  if (hs_deg) {
    sight.hs_deg = *hs_deg;
    t.record.hs_text = cp437_to_utf8(s_.typed);
  }
  reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
  relog(t, "corrected");
}

void Session::commit_setting(const std::string& text, double now) {
  sight_log::ObserverSettings& o = s_.setup.observer;
  SightFieldValues values;
  std::optional<double> value;
  const auto column = [&](SightColumnId id, std::optional<double>& member) {
    if (sight_column(id).read(text, values)) value = member;
  };
  std::string note;
  switch (s_.setting) {
    case SessionSetting::HeightOfEye: column(SightColumnId::HeightOfEye, values.height_of_eye_m); break;
    case SessionSetting::IndexCorrection: column(SightColumnId::IndexCorrection, values.index_correction_arcmin); break;
    case SessionSetting::Temperature: column(SightColumnId::Temperature, values.temperature_c); break;
    case SessionSetting::Pressure: column(SightColumnId::Pressure, values.pressure_hpa); break;
    case SessionSetting::WatchError: value = read_decimal_within(text, -sight_log::kMostWatchErrorS, sight_log::kMostWatchErrorS); break;
    case SessionSetting::Course: value = read_decimal_within(text, 0, 360); break;
    case SessionSetting::Speed: value = read_decimal_within(text, 0, 60); break;
  }
  if (!value) {
    say("Not a value of that setting", true);
    return error_beep(console_);
  }
  s_.entry = SessionEntry::None;
  s_.typed.clear();
  const std::string from = "from " + sight_log::log_time_text(utc_instant(now));
  std::string lines;
  switch (s_.setting) {
    case SessionSetting::HeightOfEye: o.height_of_eye_m = *value; lines = sight_log::note_line("he " + text + " " + from); break;
    case SessionSetting::IndexCorrection: o.index_correction_arcmin = *value; lines = sight_log::note_line("ic " + text + " " + from); break;
    case SessionSetting::Temperature: o.temperature_c = *value; lines = sight_log::note_line("temperature " + text + " " + from); break;
    case SessionSetting::Pressure: o.pressure_hpa = *value; lines = sight_log::note_line("pressure " + text + " " + from); break;
    case SessionSetting::WatchError: s_.watch_error_s = *value; lines = sight_log::note_line("watch error " + text + " s " + from); break;
    case SessionSetting::Course:
    case SessionSetting::Speed: {
      // The track goes on from where it stands now at the new course or speed;
      // the sights before keep their legs.
      const ephemeris::UtcInstant at = sight_log::cut_to_tenth(utc_instant(now));
      reduction::DeadReckoning& dr = s_.setup.dr;
      position_fix::Motion motion = reduction::motion_at(dr, at);
      (s_.setting == SessionSetting::Course ? motion.course_deg : motion.speed_kn) = *value;
      dr.changes.push_back({at, motion});
      lines = sight_log::dr_line({at, reduction::dr_position_at(dr, at), motion});
      break;
    }
  }
  // What a session resuming the log takes up again, in the same write as the note.
  if (s_.setting != SessionSetting::Course && s_.setting != SessionSetting::Speed)
    lines += sight_log::observer_line({sight_log::cut_to_tenth(utc_instant(now)), o, s_.watch_error_s});
  std::string why;
  if (!log_lines(lines, why)) say(cp437("Change NOT logged: " + why), true);
  else if (s_.setting == SessionSetting::WatchError) say("Set: the sights from now on are timed with it");
  else if (s_.setting == SessionSetting::Course || s_.setting == SessionSetting::Speed)
    say("Set: the DR's track changes here, the sights before keep theirs");
  else say("Set from now on; S then A reduces every sight again with it");
  for (TakenSight& t : s_.taken) reduce_taken_sight(t, s_.setup.dr, s_.setup.dut1_s);
  refresh_fix();
  refresh_sky(now);
}

void Session::run() {
  clear_soft_keys(console_);
  // Between keys only the clock moves: the rest of the screen is drawn once.
  bool changed = true;
  SessionBackground background;
  while (!leave_) {
    double now = utc_now();
    if (std::floor(now) != sky_second_) refresh_sky(now);
    if (s_.sheet_shown && fix_found()) {
      if (changed) draw_sheet(console_, s_.fix->report, sheet_note_);
    } else {
      if (changed) background = session_background(console_, s_);
      draw_session(console_, s_, background, sky_, now);
    }
    changed = false;
    // Until the clock's next tenth, never less than a hundredth: a wait shorter
    // than the clock's resolution would not move it.
    const double wait = std::max(kTickSeconds - std::fmod(now, kTickSeconds), kTickSeconds / 10);
    const std::optional<std::string> key = console_.key_within(wait);
    if (!key || key->empty()) continue;
    now = utc_now();  // the instant the key was read
    changed = true;
    if (s_.sheet_shown) sheet_key(*key);
    else if (s_.entry == SessionEntry::None) idle_key(*key, now);
    else entry_key(*key, now);
  }
}

}  // namespace

SessionOutcome run_session(Console& console, const sight_log::SessionSetup& setup, const safe_file::WriteCalls& calls) {
  SessionState state;
  state.setup = setup;
  if (setup.dr_at_start) state.setup.dr.time = sight_log::cut_to_tenth(utc_instant(console.utc_seconds()));
  const std::filesystem::path path =
      setup.log_path.empty() ? std::filesystem::path(default_log_name(console.utc_seconds())) : setup.log_path;
  std::string why;
  std::optional<sight_log::LogFile> log = sight_log::LogFile::open(path, why, setup.inputs, calls);
  if (!log) return {path.string() + ": " + why};
  state.log_name = cp437(path.string());
  Session session(console, std::move(*log), std::move(state));
  session.start();
  session.run();
  return {};
}

}  // namespace vormik
