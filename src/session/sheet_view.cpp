#include "session/sheet_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "plotting_sheet/plotting_sheet.h"
#include "text/cp437.h"
#include "ui/boxes.h"

namespace vormik {
namespace {

using plotting_sheet::Point;

// The drawing's cells: columns 2-79 of rows 2-23. A unit of the sheet's
// frame is a column wide and half a row high, so that a mile is about as long
// east as north on a terminal's cells.
constexpr int kLeft = 2, kTop = 2, kColumns = 78, kSheetRows = 22;
constexpr double kUnitsPerRow = 2;
constexpr int kGrid = 8, kTrack = 7, kEllipse = 11, kFix = 15, kDr = 14;
// The lines' colours, one after another.
constexpr int kLineColours[] = {10, 13, 9, 12, 14, 11};

struct Canvas {
  Console& console;
  // The cells labels stand on: a later label moves a row down, or is left out,
  // rather than cover one.
  std::array<std::array<bool, kColumns>, kSheetRows> labelled{};
  bool inside(int row, int col) const { return row >= kTop && row < kTop + kSheetRows && col >= kLeft && col < kLeft + kColumns; }
  // The screen's row and column of a point of the sheet.
  std::pair<int, int> cell(Point p) const {
    return {kTop + static_cast<int>(std::floor(p.y / kUnitsPerRow)), kLeft + static_cast<int>(std::floor(p.x))};
  }
  void put(Point p, char ch, int fg) {
    const auto [row, col] = cell(p);
    if (!inside(row, col)) return;
    console.set_colour(fg, 0);
    console.move_cursor(row, col);
    console.write_text(std::string_view(&ch, 1));
  }
  // A position (the fix, the DR): put, and its cell kept from the labels.
  void mark(Point p, char ch, int fg) {
    put(p, ch, fg);
    const auto [row, col] = cell(p);
    if (inside(row, col)) labelled[static_cast<std::size_t>(row - kTop)][static_cast<std::size_t>(col - kLeft)] = true;
  }
  void text(Point p, std::string_view s, int fg) {
    s = s.substr(0, kColumns);
    const int col = std::clamp(kLeft + static_cast<int>(std::floor(p.x)), kLeft,
                               kLeft + kColumns - static_cast<int>(s.size()));
    for (int row = kTop + static_cast<int>(std::floor(p.y / kUnitsPerRow)), tries = 0; tries < 3; ++row, ++tries) {
      if (row < kTop || row >= kTop + kSheetRows) return;
      auto& cells = labelled[static_cast<std::size_t>(row - kTop)];
      const auto first = cells.begin() + (col - kLeft);
      if (std::any_of(first, first + static_cast<long>(s.size()), [](bool taken) { return taken; })) continue;
      std::fill(first, first + static_cast<long>(s.size()), true);
      console.set_colour(fg, 0);
      console.move_cursor(row, col);
      console.write_text(s);
      return;
    }
  }
  // A straight run from a to b in the character that follows its slope on the screen.
  void segment(Point a, Point b, int fg, char fixed = 0) {
    const double dx = b.x - a.x, dy = (b.y - a.y) / kUnitsPerRow;
    char ch = fixed;
    if (ch == 0) {
      const double slope = std::fabs(dx) < 1e-9 ? 1e9 : dy / dx;
      ch = std::fabs(slope) < 0.4 ? '-' : std::fabs(slope) > 2.5 ? '|' : slope < 0 ? '/' : '\\';
    }
    const int steps = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 2)) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      put({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, ch, fg);
    }
  }
  void polyline(const std::vector<Point>& points, int fg, char fixed = 0) {
    for (std::size_t i = 1; i < points.size(); ++i) segment(points[i - 1], points[i], fg, fixed);
  }
};

std::string grid_label(const plotting_sheet::GridLabel& l, bool longitude) {
  char text[24];
  const char side[2] = {l.hemisphere, 0};
  // Longitude's degrees in three digits; minutes to the tenth on a fine grid.
  std::snprintf(text, sizeof text, "%0*d\xF8%0*.*f'%s", longitude ? 3 : 1, l.degrees, l.tenths ? 4 : 2, l.tenths ? 1 : 0,
                l.minutes, side);
  return text;
}

void draw_grid(Canvas& c, const plotting_sheet::Sheet& sheet) {
  const double width = sheet.projection.frame.width, height = sheet.projection.frame.height;
  for (const plotting_sheet::GridLine& p : sheet.parallels) c.segment({0, p.at}, {width, p.at}, kGrid, '\xC4');
  for (const plotting_sheet::GridLine& m : sheet.meridians) c.segment({m.at, 0}, {m.at, height}, kGrid, '\xB3');
  for (const plotting_sheet::GridLine& p : sheet.parallels)
    for (const plotting_sheet::GridLine& m : sheet.meridians) c.put({m.at, p.at}, '\xC5', kGrid);
}

// The grid's labels over everything else: the parallels' at the left edge,
// the meridians' along the bottom.
void label_grid(Canvas& c, const plotting_sheet::Sheet& sheet) {
  const double height = sheet.projection.frame.height;
  for (const plotting_sheet::GridLine& p : sheet.parallels) c.text({0, p.at}, grid_label(p.label, false), kTrack);
  for (const plotting_sheet::GridLine& m : sheet.meridians)
    c.text({m.at + 1, height - 1}, grid_label(m.label, true), kTrack);
}

}  // namespace

void draw_sheet(Console& console, const FixReport& r, std::string_view note) {
  console.set_colour(7, 0);
  console.clear_screen();
  draw_title_bar(console, 1, 80, cp437("╡ PLOTTING SHEET ╞"));
  const plotting_sheet::Sheet sheet = plotting_sheet::plotting_sheet(r, {kColumns, kSheetRows * kUnitsPerRow});
  Canvas c{console};
  draw_grid(c, sheet);
  if (sheet.track) c.segment(sheet.track->first, sheet.track->second, kTrack, '\xFA');
  if (sheet.ellipse)
    for (const std::vector<Point>& part : sheet.ellipse->outline) c.polyline(part, kEllipse, '\xF9');
  std::size_t colour = 0;
  for (const plotting_sheet::DrawnLine& line : sheet.lines)
    c.segment(line.from, line.to, kLineColours[colour++ % std::size(kLineColours)]);
  for (const plotting_sheet::DrawnCircle& circle : sheet.circles) {
    const int fg = kLineColours[colour++ % std::size(kLineColours)];
    for (const std::vector<Point>& arc : circle.arcs) c.polyline(arc, fg, '\xF9');
  }
  c.mark(sheet.dr, 'D', kDr);
  if (sheet.without_outlier) c.mark(*sheet.without_outlier, 'o', kFix);
  c.mark(sheet.fix, '\xFE', kFix);
  label_grid(c, sheet);
  colour = 0;
  for (const plotting_sheet::DrawnLine& line : sheet.lines) {
    const int fg = kLineColours[colour++ % std::size(kLineColours)];
    const Point label = std::hypot(line.to.x - line.foot.x, line.to.y - line.foot.y) >
                                std::hypot(line.from.x - line.foot.x, line.from.y - line.foot.y)
                            ? Point{(line.foot.x + line.to.x) / 2, (line.foot.y + line.to.y) / 2}
                            : Point{(line.foot.x + line.from.x) / 2, (line.foot.y + line.from.y) / 2};
    c.text({label.x + 1, label.y}, cp437(line.marking.label), fg);
  }
  for (const plotting_sheet::DrawnCircle& circle : sheet.circles) {
    const int fg = kLineColours[colour++ % std::size(kLineColours)];
    if (!circle.arcs.empty() && !circle.arcs.front().empty())
      c.text({circle.arcs.front().front().x + 1, circle.arcs.front().front().y}, cp437(circle.marking.label), fg);
  }
  char legend[120];
  std::snprintf(legend, sizeof legend, "\xFE fix  D DR  \xFA track  \xF9 95%% ellipse   grid %g' of latitude, %g' of longitude",
                sheet.step_nm, sheet.meridian_step_minutes);
  console.set_colour(7, 0);
  console.move_cursor(24, 2);
  console.write_text(legend);
  console.move_cursor(25, 2);
  if (!note.empty()) console.set_colour(14, 0);
  console.write_text(note.empty() ? std::string_view("G or Esc back to the session   P print   N night colours") : note);
  console.set_cursor_visible(false);
}

}  // namespace vormik
