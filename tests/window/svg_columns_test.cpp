/*
 * Checks svgColumns, which narrows an SVG's text to the columns between two fractions of its
 * width. One test rasterises a picture whole and as two pieces, then compares sampled pixels
 * across the seam; the other needs no rendering and compares the rewritten root element as exact
 * text.
 */
#include "platform/sdl/svg_columns.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "window/window_fixture.h"

namespace mg::test {
namespace {

// The stream reads the string's own bytes without copying them, so it is closed before returning,
// while a temporary argument is still alive. RGBA32 fixes the byte order as R, G, B, A, which
// pixel() relies on.
SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
}

// Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes. Alpha is dropped, so only
// colour is compared.
Rgb pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(SvgColumns, ColumnsSideBySideAreTheWholePicture) {
    std::ifstream in(dataDir() + "/art/bg/Road.svg");
    std::stringstream text;
    text << in.rdbuf();
    const int w = 1500, h = 300, cut = 512;
    SDL_Surface* whole = rasterise(text.str(), w, h);
    // The split fraction is 512 / 1500, so the left piece spans 512 pixels and the right 988, both
    // at the whole picture's scale.
    SDL_Surface* left = rasterise(svgColumns(text.str(), 0, static_cast<double>(cut) / w), cut, h);
    SDL_Surface* right = rasterise(svgColumns(text.str(), static_cast<double>(cut) / w, 1), w - cut, h);
    ASSERT_TRUE(whole && left && right);
    EXPECT_EQ(left->w, cut);
    EXPECT_EQ(left->h, h);
    int differ = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            // Past the seam, x = 513 reads column 1 of the right piece; the clamp keeps the read
            // inside a piece that came out narrower than asked.
            Rgb a = pixel(whole, x, y), b = x < cut ? pixel(left, x, y) : pixel(right, std::min(x - cut, right->w - 1), y);
            differ += !near(a, b, 24);
        }
    EXPECT_LT(differ, 50) << "of " << (w / 3) * (h / 3) << " samples"; // edge antialiasing only
    SDL_FreeSurface(whole);
    SDL_FreeSurface(left);
    SDL_FreeSurface(right);
}

TEST(SvgColumns, RootElementNarrowsToTheColumns) {
    struct Row {
        const char* name;
        const char* svg;
        double u0, u1;
        const char* root; // expected root element, "" for no result
        int pixelW = 0, pixelH = 0;
    };
    // With an offset, the range scales first and then shifts: 10 + 0.5 * 200 gives x = 110, width
    // 100. Attribute order matters too, as rewritten ones are expected after those kept.
    for (Row r : {Row{"ViewBoxWithOffset", R"(<svg xmlns="x" width="200" height="50" viewBox="10 5 200 50"><g/></svg>)", 0.5, 1,
                      R"(<svg xmlns="x" width="100" height="50" viewBox="110 5 100 50">)"},
                  Row{"SizeOnly", R"(<svg width="400" height="100" stroke-width="3"><g/></svg>)", 0, 0.25,
                      R"(<svg stroke-width="3" width="100" height="100" viewBox="0 0 100 100">)"},
                  Row{"NoRoot", "<g/>", 0, 1, ""},
                  Row{"EmptyRange", R"(<svg width="4" height="4"/>)", 0.5, 0.5, ""},
                  // At a pixel size: that size, stretched to it, its own aspect rule replaced.
                  Row{"PixelSize", R"(<svg preserveAspectRatio="xMinYMin" width="200" height="50" viewBox="0 0 200 50"/>)", 0.5,
                      1, R"(<svg width="129" height="64" viewBox="100 0 100 50" preserveAspectRatio="none"/>)", 129, 64},
                  Row{"PixelSizeWhole", R"(<svg width="40" height="40"><g/></svg>)", 0, 1,
                      R"(<svg width="96" height="96" viewBox="0 0 40 40" preserveAspectRatio="none">)", 96, 96}}) {
        std::string out = svgColumns(r.svg, r.u0, r.u1, r.pixelW, r.pixelH);
        // Cutting at the first '>' works because no attribute value in the rows contains one.
        std::string root = out.empty() ? "" : out.substr(0, out.find('>') + 1);
        EXPECT_EQ(root, r.root) << r.name;
    }
}

} // namespace
} // namespace mg::test
