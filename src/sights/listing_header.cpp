#include "sights/listing_header.h"

#include <string>

#include "sights/display_texts.h"
#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

void add(ListingHeader& header, int row, int col, const PlacedTexts& texts) {
  header.lines[static_cast<size_t>(header.count++)] = {row, col, texts};
}

PlacedTexts single(std::string_view text) {
  PlacedTexts t;
  t.add(0, text);
  return t;
}

const UsingTemplate kLhaTemplate(cp437("\\  \\        ###.#°"));
const std::string kLhaLabel = cp437("LHAτ");

}  // namespace

ListingHeader listing_header(const SightList& list) {
  ListingHeader header;
  double& last = header.last_whole_hours;
  last = list.last_whole_hours;
  if (list.twilight_ran) {
    const TwilightReport& report = list.twilight;
    last = report.mid_point.last_whole_hours;
    add(header, 7, 3, single(report.morning ? "  Mid-point of morning" : "  Mid-point of evening"));
    add(header, 8, 3, single("      sight period"));
    add(header, 9, 5, clock_time_display(last, "ZT", report.mid_point.sight_time.sight_zone_hours, "S"));
    add(header, 10, 5, clock_time_display(last, "GMT", report.mid_point.sight_time.gmt_hours, ""));
    int row = 7;
    for (const TwilightEvent& event : report.events) {
      last = event.last_whole_hours;
      add(header, row++, 58, event_time_display(last, event.label, event.sight_zone_hours));
    }
    last = report.final_mid_point.last_whole_hours;
  }
  add(header, 10, 58, single(kLhaTemplate.format_fixed<ShortText::kCapacity>({kLhaLabel, list.sidereal.lha_aries})));
  return header;
}

}  // namespace vormik
