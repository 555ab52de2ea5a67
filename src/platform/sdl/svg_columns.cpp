/*
 * Narrows an SVG to a range of its width by editing the text of its root tag, without an XML
 * parser. svgColumns reads the picture's extent from that tag, takes the old size attributes out
 * and writes new ones; the text outside the tag is copied unchanged. The offsets attribute()
 * returns hold only for the string it searched, and only until that string is edited.
 */
#include "platform/sdl/svg_columns.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace mg {
namespace {

struct Attr {
    size_t begin, end; // of the value, inside the quotes
};

// The value of name="..." within [from, to), if present.
std::optional<Attr> attribute(const std::string& s, size_t from, size_t to, const std::string& name) {
    for (size_t at = s.find(name, from); at != std::string::npos && at < to; at = s.find(name, at + 1)) {
        // Whitespace must come before the name, so a search for width passes over stroke-width and
        // goes on to the next match.
        bool wordStart = at > 0 && (s[at - 1] == ' ' || s[at - 1] == '\t' || s[at - 1] == '\n' || s[at - 1] == '\r');
        size_t eq = at + name.size();
        while (eq < to && s[eq] == ' ') ++eq;
        if (!wordStart || eq >= to || s[eq] != '=') continue;
        size_t q = eq + 1;
        while (q < to && s[q] == ' ') ++q;
        if (q >= to || (s[q] != '"' && s[q] != '\'')) continue;
        size_t close = s.find(s[q], q + 1);
        if (close == std::string::npos || close >= to) return std::nullopt;
        return Attr{q + 1, close};
    }
    return std::nullopt;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

} // namespace

std::string svgColumns(const std::string& svg, double u0, double u1, int pixelW, int pixelH) {
    size_t root = svg.find("<svg");
    if (root == std::string::npos || !(u1 > u0)) return {};
    size_t end = svg.find('>', root);
    if (end == std::string::npos) return {};

    double vx = 0, vy = 0, vw = 0, vh = 0;
    auto width = attribute(svg, root, end, "width");
    auto height = attribute(svg, root, end, "height");
    auto box = attribute(svg, root, end, "viewBox");
    if (box) {
        const char* p = svg.c_str() + box->begin;
        char* next = nullptr;
        double v[4];
        for (double& x : v) {
            while (*p == ',' || *p == ' ') ++p;
            // strtod skips leading whitespace itself; a view box with fewer than four numbers ends
            // in an empty result.
            x = std::strtod(p, &next);
            if (next == p) return {};
            p = next;
        }
        vx = v[0], vy = v[1], vw = v[2], vh = v[3];
    } else if (width && height) {
        // strtod stops at the first character that is not part of the number, so "120px" gives
        // 120.
        vw = std::strtod(svg.c_str() + width->begin, nullptr);
        vh = std::strtod(svg.c_str() + height->begin, nullptr);
    }
    // Still zero when the root has neither a view box nor both sizes; written negated, the test
    // turns NaN away too.
    if (!(vw > 0 && vh > 0)) return {};

    std::string tag = "<svg";
    // Every attribute but the three we set, as it was.
    std::string rest = svg.substr(root + 4, end - root - 4);
    auto drop = [&](const char* name) {
        if (auto a = attribute(rest, 0, rest.size(), name)) {
            // Searches back from the value to its name, so the name, the quotes and the space
            // before them go together.
            size_t start = rest.rfind(name, a->begin);
            while (start > 0 && (rest[start - 1] == ' ' || rest[start - 1] == '\t' || rest[start - 1] == '\n')) --start;
            rest.erase(start, a->end + 1 - start);
        }
    };
    drop("viewBox");
    drop("width");
    drop("height");
    const bool pixels = pixelW > 0 && pixelH > 0;
    if (pixels) drop("preserveAspectRatio");
    // The slash of a self-closing root has to come after the new attributes, so it is taken off
    // here and put back last.
    bool selfClosing = !rest.empty() && rest.back() == '/';
    if (selfClosing) rest.pop_back();
    // View box "0 0 200 100" with u0 = 0.25 and u1 = 0.5 gives cw = 50 and the new box "50 0 50
    // 100".
    double cw = vw * (u1 - u0);
    // At a pixel size the picture fills it exactly, even where rounding the size
    // made its shape a hair different from the view box's.
    tag += rest + " width=\"" + number(pixels ? pixelW : cw) + "\" height=\"" + number(pixels ? pixelH : vh) +
           "\" viewBox=\"" + number(vx + vw * u0) + " " + number(vy) + " " + number(cw) + " " + number(vh) + "\"" +
           (pixels ? " preserveAspectRatio=\"none\"" : "") + (selfClosing ? "/" : "");
    // The tail starts at the root's own '>', which is why tag ends without one.
    return svg.substr(0, root) + tag + svg.substr(end);
}

} // namespace mg
