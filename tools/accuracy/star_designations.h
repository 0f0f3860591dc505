// Which star of the Swiss Ephemeris catalogue (sefstars.txt) each catalogue star
// of the almanac is.
#pragma once
#include <optional>
#include <string>

namespace accuracy {

// The designation in sefstars.txt ("alCMa", "al-2Lib") of an almanac star
// name; nothing for a name it does not know.
std::optional<std::string> star_designation(const std::string& almanac_name);

}  // namespace accuracy
