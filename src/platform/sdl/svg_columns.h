#pragma once
#include <string>

namespace mg {

// The SVG document cut down to the columns [u0, u1) of its picture (fractions of
// its width): the root element's viewBox narrows to them and its width follows,
// so that rasterising it at the columns' pixel size gives exactly that slice of
// the whole picture. Empty when the document has no usable root element.
// With a pixel size, the root says that size and stretches the slice to it, for
// a rasteriser that draws a document at its own size (the browser's).
std::string svgColumns(const std::string& svg, double u0, double u1, int pixelW = 0, int pixelH = 0);

} // namespace mg
