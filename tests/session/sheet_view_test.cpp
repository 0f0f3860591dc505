// The sheet as the session draws it, from a fix report made by hand.
#include "session/sheet_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/screen_test_support.h"
#include "text/cp437.h"

namespace vormik {
namespace {

// A fix on the DR, at the sheet's middle, from an advanced sight whose line
// runs east and west through it and one whose line runs north and south: the
// first line's label stands on the fix's row, a quarter of the sheet out and
// longer than that, and must leave the fix and the DR in sight.
TEST(SheetView, ALabelLeavesTheFixAndTheDrInSight) {
  FixReport r;
  r.time = "2026-12-20T18:30:00Z";
  r.dr = {38.5, -9.25};
  r.fix.position = r.dr;
  for (const double zn : {0.0, 90.0}) {
    r.sights.push_back({"Vega", "2026-12-20T18:20:00Z", true, false, 40, {}});
    position_fix::FixedSight& f = r.fix.sights.emplace_back();
    f.index = r.fix.sights.size() - 1;
    f.zn_at_fix_deg = zn;
  }
  r.fix.status = position_fix::FixStatus::Ok;
  testing::HeadlessConsole c;
  draw_sheet(c.console, r);
  int fixes = 0;
  std::string sheet;
  for (int row = 2; row <= 23; ++row) {
    const std::string text = c.console.screen().row_text(row);
    fixes += static_cast<int>(std::count(text.begin(), text.end(), '\xFE'));
    sheet += cp437_to_utf8(text) + "\n";
  }
  EXPECT_EQ(fixes, 1) << sheet;  // the DR lies under the fix
  EXPECT_NE(sheet.find("Vega 18:20 adv. to 18:30"), std::string::npos) << sheet;
}

}  // namespace
}  // namespace vormik
