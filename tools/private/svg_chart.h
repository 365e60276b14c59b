// A bar chart as an SVG document: one bar per value, up from a zero line for positive
// values and down from it for negative ones, with a title, the axis's extremes and a
// label under every few bars. Texts are escaped; the document is well-formed XML.
#pragma once

#include <string>
#include <vector>

namespace tallyhawk::tools {

struct Bar {
  std::string label;  // under the bar (shown for some bars when there are many)
  double value = 0;
};

struct BarChart {
  std::string title;
  std::string valueName;  // what the vertical axis counts, e.g. "net units"
  std::vector<Bar> bars;
};

std::string SvgBarChart(const BarChart& chart);

}  // namespace tallyhawk::tools
