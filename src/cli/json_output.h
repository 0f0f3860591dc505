// The listing as one JSON object on one line (doc/plan-json.md has its
// schema): the inputs as used, the sight time, the twilight events, the LHA of
// Aries and the bodies.
#pragma once
#include <string>

#include "cli/best_sights.h"
#include "cli/plan_listing.h"

namespace vormik {

// The object and "\n"; with `row` 1 or more it starts with "row" (a line of
// JSON Lines for a batch); with `best` it ends with the best sights.
void append_listing_json(std::string& out, const PlanListing& p, long long row, const BestSights* best);

}  // namespace vormik
