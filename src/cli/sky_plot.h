// The sky at the sight time as an SVG 1.1 picture, as a star finder shows it:
// the zenith at the centre, north up, azimuth clockwise, every listed body at
// its Hs and Zn.
#pragma once
#include <string>

#include "cli/best_sights.h"
#include "cli/plan_listing.h"

namespace vormik {

// The whole SVG document. The horizon is the outer circle unless bodies below
// it are listed (Min Hs -90), when the plot goes down to their altitude in
// steps of 15°. Every body is a group of class "body" (and "sun", "moon",
// "planet" or "star", and "best" when chosen) translated to its place, holding
// its name as a <title>; `best` may be null. No scripts, no references outside
// the document.
void append_sky_plot_svg(std::string& out, const PlanListing& p, const BestSights* best);

}  // namespace vormik
