#include "cli/sky_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "almanac/angle_helpers.h"
#include "cli/inputs_line.h"
#include "cli/output_values.h"
#include "cli/xml_text.h"
#include "notation/text_width.h"
#include "text/cp437.h"

namespace vormik {
namespace {

constexpr auto n = svg_number;
constexpr auto escaped = xml_escaped;

constexpr double kWidth = 640, kHeight = 700;
constexpr double kCx = 320, kCy = 360;
constexpr double kPlotRadius = 270;  // the lowest altitude shown
constexpr double kRingStep = 15;     // degrees between altitude rings
constexpr double kFontSize = 10;
constexpr double kCharWidth = 5.8;   // of the label font, on average
constexpr double kCompassFontSize = 13;
// The fills of the sky the limiters leave out and of the sky below the
// horizon: grey, and a darker blue that stays apart from it in black and white.
constexpr std::string_view kNotListedFill = "fill=\"#808080\" fill-opacity=\"0.25\"";
constexpr std::string_view kBelowHorizonFill = "fill=\"#102a80\" fill-opacity=\"0.35\"";
constexpr double kBestRingGap = 4;   // from a best sight's mark to its ring
constexpr double kDegree = 3.14159265358979323846 / 180;

struct Point {
  double x = 0, y = 0;
};

struct Box {
  double left, top, right, bottom;
  double overlap(const Box& o) const {
    const double w = std::min(right, o.right) - std::max(left, o.left);
    const double h = std::min(bottom, o.bottom) - std::max(top, o.top);
    return w > 0 && h > 0 ? w * h : 0;
  }
};

// The projection: equal steps of altitude, equal steps of radius.
struct Projection {
  double lowest_altitude = 0;  // at kPlotRadius
  double radius(double altitude) const { return (90 - altitude) * kPlotRadius / (90 - lowest_altitude); }
  Point at(double altitude, double azimuth) const {
    const double r = radius(altitude);
    return {kCx + r * std::sin(azimuth * kDegree), kCy - r * std::cos(azimuth * kDegree)};
  }
};

Projection projection_for(std::span<const SightRow> listed) {
  double lowest = 0;
  for (const SightRow& row : listed) lowest = std::min(lowest, row.reduction.hs);
  Projection p;
  p.lowest_altitude = std::max(-90.0, std::floor(lowest / kRingStep) * kRingStep);
  return p;
}

void heading_texts(std::string& out, const InputsLine& h) {
  out += "<text x=\"" + n(kCx) + "\" y=\"26\" text-anchor=\"middle\" font-size=\"16\">Sky at " +
         escaped(h.place_and_date) + "</text>\n";
  out += "<text x=\"" + n(kCx) + "\" y=\"46\" text-anchor=\"middle\" font-size=\"12\">" + escaped(h.time) +
         "</text>\n";
}

// A ring of the sky from `outer` to `inner` radius (inner 0: a disc).
std::string ring_path(double outer, double inner) {
  std::string d = "M" + n(kCx - outer) + "," + n(kCy) + " a" + n(outer) + "," + n(outer) + " 0 1,0 " + n(2 * outer) +
                  ",0 a" + n(outer) + "," + n(outer) + " 0 1,0 " + n(-2 * outer) + ",0z";
  if (inner > 0)
    d += " M" + n(kCx - inner) + "," + n(kCy) + " a" + n(inner) + "," + n(inner) + " 0 1,0 " + n(2 * inner) + ",0 a" +
         n(inner) + "," + n(inner) + " 0 1,0 " + n(-2 * inner) + ",0z";
  return d;
}

// The shaded parts: below the horizon, below Min Hs, outside the Zn window.
void shading(std::string& out, const PlanListing& p, const Projection& proj) {
  const InputSet& in = p.inputs;
  const std::string shade = "\" " + std::string(kNotListedFill) + " fill-rule=\"evenodd\"/>\n";
  if (proj.lowest_altitude < 0)
    out += "<path class=\"below-horizon\" d=\"" + ring_path(kPlotRadius, proj.radius(0)) + "\" " +
           std::string(kBelowHorizonFill) + " fill-rule=\"evenodd\"/>\n";
  if (in.min_hs > proj.lowest_altitude)
    out += "<path class=\"below-min-hs\" d=\"" + ring_path(kPlotRadius, proj.radius(in.min_hs)) + shade;
  const double low = in.scan_from_zn;
  const double high = in.scan_from_zn > in.scan_to_zn ? in.scan_to_zn + 360.0 : in.scan_to_zn;
  const double excluded = 360 - (high - low);  // from the window's end clockwise to its start
  if (excluded >= 360) {
    out += "<path class=\"outside-zn\" d=\"" + ring_path(kPlotRadius, 0) + shade;
  } else if (excluded > 0) {
    const Point a = proj.at(proj.lowest_altitude, high), b = proj.at(proj.lowest_altitude, high + excluded);
    out += "<path class=\"outside-zn\" d=\"M" + n(kCx) + "," + n(kCy) + " L" + n(a.x) + "," + n(a.y) + " A" +
           n(kPlotRadius) + "," + n(kPlotRadius) + " 0 " + (excluded > 180 ? "1" : "0") + ",1 " + n(b.x) + "," +
           n(b.y) + "z" + shade;
  }
}

// A text of the grid: an altitude ring's label, Min Hs, a compass point.
struct GridText {
  double x, y;  // the baseline's start, or its middle for a compass point, or its end
  std::string text;
  double size;
  bool end_anchored = false;

  // Where it is drawn, by the average width of a character.
  Box box() const {
    const double width = static_cast<double>(text_width(text)) * kCharWidth * size / kFontSize;
    const double left = size == kCompassFontSize ? x - width / 2 : end_anchored ? x - width : x;
    return {left, y - size + 2, left + width, y + 2};
  }
};

std::vector<GridText> grid_texts(const PlanListing& p, const Projection& proj) {
  std::vector<GridText> texts;
  for (double alt = 90 - kRingStep; alt >= proj.lowest_altitude; alt -= kRingStep) {
    const double r = proj.radius(alt);
    texts.push_back({kCx + 3, kCy + r - 3, n(alt).substr(0, n(alt).find('.')) + "°", kFontSize});
  }
  if (p.inputs.min_hs > proj.lowest_altitude && p.inputs.min_hs < 90) {
    const double r = proj.radius(p.inputs.min_hs);
    char label[48];
    std::snprintf(label, sizeof label, "Min Hs %g°", static_cast<double>(p.inputs.min_hs));
    texts.push_back({kCx - 3, kCy + r - 3, label, kFontSize, true});
  }
  static const char* const kNames[] = {"N", "030", "060", "E", "120", "150", "S", "210", "240", "W", "300", "330"};
  for (int i = 0; i < 12; ++i) {
    const double az = i * 30;
    const double r = kPlotRadius + 22;
    texts.push_back({kCx + r * std::sin(az * kDegree), kCy - r * std::cos(az * kDegree) + 4.5, kNames[i],
                     kCompassFontSize});
  }
  return texts;
}

void grid(std::string& out, const PlanListing& p, const Projection& proj) {
  out += "<g fill=\"none\" stroke=\"#000000\">\n";
  for (double alt = 90 - kRingStep; alt >= proj.lowest_altitude; alt -= kRingStep) {
    const bool horizon = alt == 0;
    out += "<circle cx=\"" + n(kCx) + "\" cy=\"" + n(kCy) + "\" r=\"" + n(proj.radius(alt)) + "\"" +
           (horizon ? " class=\"horizon\" stroke-width=\"1.6\"" : " stroke-width=\"0.4\"") +
           (alt < 0 ? " stroke-dasharray=\"2,3\"" : "") + "/>\n";
  }
  if (p.inputs.min_hs > proj.lowest_altitude && p.inputs.min_hs < 90)
    out += "<circle class=\"min-hs\" cx=\"" + n(kCx) + "\" cy=\"" + n(kCy) + "\" r=\"" +
           n(proj.radius(p.inputs.min_hs)) + "\" stroke-width=\"0.8\" stroke-dasharray=\"6,3\"/>\n";
  for (int az = 0; az < 360; az += 10) {
    const Point a = proj.at(proj.lowest_altitude, az);
    const double length = az % 30 == 0 ? 10 : 5;
    const Point b{a.x + length * std::sin(az * kDegree), a.y - length * std::cos(az * kDegree)};
    out += "<line x1=\"" + n(a.x) + "\" y1=\"" + n(a.y) + "\" x2=\"" + n(b.x) + "\" y2=\"" + n(b.y) +
           "\" stroke-width=\"0.8\"/>\n";
  }
  out += "</g>\n<g font-size=\"" + n(kFontSize) + "\" fill=\"#404040\">\n";
  const std::vector<GridText> texts = grid_texts(p, proj);
  for (const GridText& t : texts) {
    if (t.size != kFontSize) continue;
    out += "<text x=\"" + n(t.x) + "\" y=\"" + n(t.y) + "\"" + (t.end_anchored ? " text-anchor=\"end\"" : "") + ">" +
           t.text + "</text>\n";
  }
  out += "</g>\n<g font-size=\"" + n(kCompassFontSize) + "\" text-anchor=\"middle\">\n";
  for (const GridText& t : texts)
    if (t.size == kCompassFontSize) out += "<text x=\"" + n(t.x) + "\" y=\"" + n(t.y) + "\">" + t.text + "</text>\n";
  out += "</g>\n";
}

bool is_best(const BestSights* best, size_t i) {
  return best != nullptr && std::find(best->chosen.begin(), best->chosen.end(), i) != best->chosen.end();
}

// The size of a body's mark from its magnitude, in pixels from its centre.
double mark_size(const SightRow& row) {
  switch (row.place.kind) {
    case BodyKind::Sun: return 8;
    case BodyKind::Moon: return 7;
    case BodyKind::Planet: return std::clamp(5.5 - 0.6 * row.place.magnitude, 4.0, 8.0);
    case BodyKind::Star: break;
  }
  return std::clamp(4.5 - 1.1 * row.place.magnitude, 1.6, 7.0);
}

const char* planet_colour(std::string_view name) {
  if (name == "Venus") return "#e0c040";
  if (name == "Jupiter") return "#d09050";
  if (name == "Saturn") return "#b0a070";
  return "#d04030";  // Mars
}

std::string mark(const SightRow& row, double s) {
  switch (row.place.kind) {
    case BodyKind::Sun:
      return "<circle r=\"" + n(s) + "\" fill=\"#ffd040\" stroke=\"#000000\" stroke-width=\"1.2\"/><circle r=\"1.8\"/>";
    case BodyKind::Moon:
      // A crescent: the outer half circle, then a shallower arc back.
      return "<path d=\"M0," + n(-s) + " a" + n(s) + "," + n(s) + " 0 1,1 0," + n(2 * s) + " a" + n(s * 0.6) + "," +
             n(s) + " 0 1,0 0," + n(-2 * s) + "z\" fill=\"#b0b8d0\" stroke=\"#000000\" stroke-width=\"1\"/>";
    case BodyKind::Planet:
      return "<path d=\"M0," + n(-s) + " L" + n(s) + ",0 L0," + n(s) + " L" + n(-s) + ",0z\" fill=\"" +
             planet_colour(row.place.name) + "\" stroke=\"#000000\" stroke-width=\"1\"/>";
    case BodyKind::Star: break;
  }
  return "<circle r=\"" + n(s) + "\"/>";
}

struct Placed {
  Point at;
  double size;
  Point label;  // the start of the label's baseline, from the body
};

// The offsets of a label's left end and baseline from its body tried in turn,
// the nearest first: right, left, above, below, the corners, then the same
// farther out. `s` is the body's radius with a margin, `w` and `h` the label's
// width and height.
std::vector<Point> label_offsets(double s, double w, double h) {
  std::vector<Point> offsets;
  for (const double away : {0.0, 6.0, 12.0, 20.0}) {
    const double d = s + away;
    for (const Point& t : {Point{d, h / 2 - 1}, Point{-d - w, h / 2 - 1}, Point{-w / 2, -d - 1},
                           Point{-w / 2, d + h - 1}, Point{d, -d}, Point{d, d + h - 2}, Point{-d - w, -d},
                           Point{-d - w, d + h - 2}})
      offsets.push_back(t);
  }
  return offsets;
}

// Labels beside their bodies, the brightest first, each in the first place
// that covers none of the marks, best sights' rings, grid texts and labels
// placed before it, else where it covers the least of them.
std::vector<Placed> place_labels(std::span<const SightRow> listed, const BestSights* best,
                                 const std::vector<GridText>& fixed, const Projection& proj) {
  std::vector<Placed> placed(listed.size());
  std::vector<Box> taken;
  for (const GridText& t : fixed) taken.push_back(t.box());
  for (size_t i = 0; i < listed.size(); ++i) {
    placed[i].at = proj.at(listed[i].reduction.hs, listed[i].reduction.zn);
    placed[i].size = mark_size(listed[i]);
    const Point c = placed[i].at;
    const double s = placed[i].size + (is_best(best, i) ? kBestRingGap + 1 : 0);
    taken.push_back({c.x - s, c.y - s, c.x + s, c.y + s});
  }
  std::vector<size_t> order(listed.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&listed](size_t a, size_t b) { return listed[a].place.magnitude < listed[b].place.magnitude; });
  for (const size_t i : order) {
    const Point c = placed[i].at;
    const double s = placed[i].size + (is_best(best, i) ? kBestRingGap + 1 : 0) + 2;
    const double w = static_cast<double>(body_texts(listed[i]).name.size()) * kCharWidth;
    const double h = kFontSize;
    double least = -1;
    Point chosen{s, h / 2 - 1};
    for (const Point& t : label_offsets(s, w, h)) {
      const Box box{c.x + t.x, c.y + t.y - h + 2, c.x + t.x + w, c.y + t.y + 2};
      double cover = 0;
      for (const Box& other : taken) cover += box.overlap(other);  // its own mark lies within `s`
      if (box.left < 0 || box.right > kWidth || box.top < 0 || box.bottom > kHeight) cover += w * h;
      if (least < 0 || cover < least) {
        least = cover;
        chosen = t;
      }
      if (cover == 0) break;
    }
    taken.push_back({c.x + chosen.x, c.y + chosen.y - h + 2, c.x + chosen.x + w, c.y + chosen.y + 2});
    placed[i].label = chosen;
  }
  return placed;
}

void bodies(std::string& out, const PlanListing& p, const BestSights* best, const Projection& proj) {
  const std::span<const SightRow> listed = p.list.listed();
  const std::vector<Placed> placed = place_labels(listed, best, grid_texts(p, proj), proj);
  out += "<g font-size=\"" + n(kFontSize) + "\">\n";
  for (size_t i = 0; i < listed.size(); ++i) {
    const SightRow& row = listed[i];
    const bool chosen = is_best(best, i);
    std::string name;
    append_cp437_as_utf8(name, body_texts(row).name);
    out += "<g class=\"body " + std::string(kind_name(row.place.kind)) + (chosen ? " best" : "") +
           "\" transform=\"translate(" + n(placed[i].at.x) + "," + n(placed[i].at.y) + ")\"><title>" + escaped(name) +
           "</title>" + mark(row, placed[i].size);
    if (chosen)
      out += "<circle r=\"" + n(placed[i].size + kBestRingGap) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\"/>";
    out += "<text x=\"" + n(placed[i].label.x) + "\" y=\"" + n(placed[i].label.y) + "\">" + escaped(name) +
           "</text></g>\n";
  }
  out += "</g>\n";
}

void legend(std::string& out, const BestSights* best, const Projection& proj) {
  const double y = kHeight - 22;
  out += "<g font-size=\"11\">\n";
  out += "<g transform=\"translate(40," + n(y) + ")\"><circle r=\"8\" fill=\"#ffd040\" stroke=\"#000000\" "
         "stroke-width=\"1.2\"/><circle r=\"1.8\"/><text x=\"13\" y=\"4\">Sun</text></g>\n";
  out += "<g transform=\"translate(110," + n(y) + ")\"><path d=\"M0,-7 a7,7 0 1,1 0,14 a4.2,7 0 1,0 0,-14z\" "
         "fill=\"#b0b8d0\" stroke=\"#000000\"/><text x=\"13\" y=\"4\">Moon</text></g>\n";
  out += "<g transform=\"translate(185," + n(y) + ")\"><path d=\"M0,-6 L6,0 L0,6 L-6,0z\" fill=\"#e0c040\" "
         "stroke=\"#000000\"/><text x=\"11\" y=\"4\">planet</text></g>\n";
  out += "<g transform=\"translate(260," + n(y) + ")\"><circle r=\"4.5\"/><circle cx=\"14\" r=\"2\"/>"
         "<text x=\"22\" y=\"4\">star, by magnitude</text></g>\n";
  if (best != nullptr)
    out += "<g transform=\"translate(400," + n(y) + ")\"><circle r=\"3\"/><circle r=\"7\" fill=\"none\" "
           "stroke=\"#000000\" stroke-width=\"1.5\"/><text x=\"13\" y=\"4\">best " +
           std::to_string(best->request.count) + "</text></g>\n";
  const auto swatch = [&](double x, std::string_view fill, std::string_view text) {
    out += "<g transform=\"translate(" + n(x) + "," + n(y) + ")\"><rect x=\"-6\" y=\"-6\" width=\"12\" height=\"12\" " +
           std::string(fill) + "/><text x=\"11\" y=\"4\">" + std::string(text) + "</text></g>\n";
  };
  swatch(470, kNotListedFill, "not listed");
  if (proj.lowest_altitude < 0) swatch(552, kBelowHorizonFill, "below 0°");
  out += "</g>\n";
}

}  // namespace

void append_sky_plot_svg(std::string& out, const PlanListing& p, const BestSights* best) {
  const Projection proj = projection_for(p.list.listed());
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + n(kWidth) + "\" height=\"" +
         n(kHeight) + "\" viewBox=\"0 0 " + n(kWidth) + " " + n(kHeight) + "\" font-family=\"sans-serif\">\n";
  const InputsLine h = inputs_line(p);
  out += "<title>Sky at " + escaped(h.place_and_date) + ", " + escaped(h.time) + "</title>\n";
  out += "<rect width=\"" + n(kWidth) + "\" height=\"" + n(kHeight) + "\" fill=\"#ffffff\"/>\n";
  heading_texts(out, h);
  shading(out, p, proj);
  grid(out, p, proj);
  bodies(out, p, best, proj);
  legend(out, best, proj);
  out += "</svg>\n";
}

}  // namespace vormik
