// The refusal of a moving DR carried too long (reduction/dr_carry.h): one line
// naming where the DR's time came from (--dr-time, a sight log's # dr lines,
// the NMEA stream, the first sight), how far it lies from what it is carried
// to, and what to give instead.
#pragma once
#include <optional>
#include <ostream>
#include <sstream>
#include <span>
#include <string>
#include <string_view>

#include "cli/sights_input.h"
#include "cli/sights_options.h"
#include "ephemeris/precise_almanac.h"
#include "reduction/dead_reckoning.h"

namespace vormik {

// What a command tells on err before it knows that its DR holds (the rows
// refused, the stream's skipped lines), held back so that a refusal of the
// DR is its one line: told when released, or when this goes. The rows are
// judged again once the DR is mended.
class HeldMessages {
 public:
  explicit HeldMessages(std::ostream& err) : err_(err) {}
  ~HeldMessages() { release(); }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  std::ostream& stream() { return held_; }
  void release() {
    err_ << held_.str();
    held_.str("");
  }
  // The exit status of the usage error `message`, told alone: what was held
  // is dropped.
  int refuse(std::string_view message);

 private:
  std::ostream& err_;
  std::ostringstream held_;
};

// Where the DR and its time came from, as the refusal names it.
struct DrOrigin {
  std::string subject;  // "--dr-time 2025-03-15T19:00:00Z"
  std::string remedy;   // "give the DR time nearer the sights"
};

// `near` names what the DR's time should be near: "the sights", "now".
DrOrigin dr_origin(const SightsOptions& options, const reduction::DeadReckoning& dr, bool from_nmea,
                   std::string_view near = "the sights");

// The usage error "COMMAND: SUBJECT is H hours before WHAT (TIME); a moving
// DR is carried 48 hours at most: REMEDY" when `dr` moves and `to` lies too
// far from its time; nothing otherwise.
std::optional<std::string> far_dr_refusal(std::string_view command, const DrOrigin& origin,
                                          const reduction::DeadReckoning& dr, const ephemeris::UtcInstant& to,
                                          std::string_view what);

// The same for every sight: the one farthest from the DR's time is named,
// the first or the last.
std::optional<std::string> far_dr_refusal(std::string_view command, const DrOrigin& origin,
                                          const reduction::DeadReckoning& dr, std::span<const InputSight> sights);

// Why a sight is too far from the DR's time to be reduced from it, for its
// row's refusal; nothing when it is near enough or the DR is still.
std::optional<std::string> far_sight_reason(const reduction::DeadReckoning& dr, const ephemeris::UtcInstant& time);

}  // namespace vormik
