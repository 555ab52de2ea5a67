#pragma once
#include <cmath>

namespace game {

// v minus the largest whole multiple of period not above v: from 0 up to, not
// including, period. The scrollers run on the application's running time, which
// only grows, so floor keeps the jump exactly at each whole period. A period of
// 0 (a scene value left unset) keeps the object where it is.
inline double scrollWrap(double v, double period) {
    if (!(period > 0)) return 0;
    double w = v - std::floor(v / period) * period;
    return w >= period ? 0 : w; // rounding just below a multiple
}

} // namespace game
