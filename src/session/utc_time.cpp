#include "session/utc_time.h"

#include "reduction/dead_reckoning.h"

namespace vormik {
namespace {

constexpr ephemeris::UtcInstant kPosixEpoch{1970, 1, 1, 0, 0, 0};

}  // namespace

ephemeris::UtcInstant utc_instant(double posix_seconds) { return reduction::instant_after(kPosixEpoch, posix_seconds); }

double posix_seconds(const ephemeris::UtcInstant& t) { return reduction::seconds_between(kPosixEpoch, t); }

}  // namespace vormik
