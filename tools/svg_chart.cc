/*
 * Renders a BarChart as a standalone SVG document string: a white background, the title, labels
 * for the largest value, the smallest value and zero, one rectangle per bar, and a zero line. All
 * bars share one vertical scale whose range always includes zero. Bar width shrinks as the bar
 * count grows. Chart text passes through Escaped and every number through Fixed before it enters
 * the markup.
 */
#include "svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tallyhawk::tools {
namespace {

// Replaces the four characters that could end a tag or a double-quoted attribute value; every
// other byte is copied unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Prints with a fixed number of decimals: Fixed(12.345) gives "12.3" and Fixed(390, 0) gives
// "390".
std::string Fixed(double v, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

std::string SvgBarChart(const BarChart& chart) {
  constexpr double kLeft = 60, kRight = 20, kTop = 40, kBottom = 50, kPlotHeight = 300;
  const size_t n = chart.bars.size();
  const double barWidth = n > 200 ? 3 : n > 60 ? 6 : 14;
  // Each bar takes a slot of 1.5 bar widths. For example, 10 bars of width 14 give 60 + 20 + 210 =
  // 290, and an empty chart still gets one slot.
  const double width = kLeft + kRight + std::max<double>(n, 1) * barWidth * 1.5;
  const double height = kTop + kPlotHeight + kBottom;
  // Both start at 0, so the range always spans zero. Values 30 and -10 give scale 300 / 40 = 7.5
  // and zeroY 40 + 30 * 7.5 = 265. The 30 bar then rises from 265 to 40, and the -10 bar falls
  // from 265 to 340.
  double top = 0, bottom = 0;
  for (const Bar& b : chart.bars) {
    top = std::max(top, b.value);
    bottom = std::min(bottom, b.value);
  }
  if (top == bottom) top = 1;  // no bar: an axis all the same
  const double scale = kPlotHeight / (top - bottom);
  const double zeroY = kTop + top * scale;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(width, 0) + "\" height=\"" +
         Fixed(height, 0) + "\" viewBox=\"0 0 " + Fixed(width, 0) + " " + Fixed(height, 0) +
         "\">\n";
  svg += "<title>" + Escaped(chart.title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Fixed(width, 0) + "\" height=\"" + Fixed(height, 0) +
         "\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Fixed(kLeft, 0) +
         "\" y=\"24\" font-family=\"sans-serif\" font-size=\"16\">" + Escaped(chart.title) +
         "</text>\n";
  svg += "<text x=\"4\" y=\"" + Fixed(kTop + 4) +
         "\" font-family=\"sans-serif\" font-size=\"11\">" + Fixed(top) + "</text>\n";
  svg += "<text x=\"4\" y=\"" + Fixed(kTop + kPlotHeight) +
         "\" font-family=\"sans-serif\" font-size=\"11\">" + Fixed(bottom) + "</text>\n";
  svg += "<text x=\"4\" y=\"" + Fixed(zeroY + 4) +
         "\" font-family=\"sans-serif\" font-size=\"11\">0 " + Escaped(chart.valueName) +
         "</text>\n";
  // Long charts get about 20 labels: 100 bars label every 5th bar, and fewer than 40 bars label
  // each one.
  const size_t labelEvery = std::max<size_t>(1, n / 20);
  for (size_t i = 0; i < n; ++i) {
    const Bar& b = chart.bars[i];
    const double x = kLeft + i * barWidth * 1.5;
    const double y = b.value >= 0 ? zeroY - b.value * scale : zeroY;
    const double h = std::fabs(b.value) * scale;
    svg += "<rect class=\"bar\" x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" width=\"" +
           Fixed(barWidth) + "\" height=\"" + Fixed(h) + "\" fill=\"" +
           (b.value >= 0 ? "#2e7d32" : "#c62828") + "\"><title>" + Escaped(b.label) + ": " +
           Fixed(b.value) + "</title></rect>\n";
    if (i % labelEvery == 0)
      svg += "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(kTop + kPlotHeight + 16) +
             "\" font-family=\"sans-serif\" font-size=\"9\">" + Escaped(b.label) + "</text>\n";
  }
  svg += "<line x1=\"" + Fixed(kLeft - 4) + "\" y1=\"" + Fixed(zeroY) + "\" x2=\"" +
         Fixed(width - kRight) + "\" y2=\"" + Fixed(zeroY) +
         "\" stroke=\"black\" stroke-width=\"1\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace tallyhawk::tools
