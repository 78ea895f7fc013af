#pragma once
// Looking at regions of a page as the student sees them (colour 0 shows as the background
// colour).

#include <algorithm>
#include <vector>

#include "platform/raster.hpp"

namespace q4::testing {

struct Rect {
    int x1, y1, x2, y2;  // inclusive
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline int count_shown(const Raster& r, int page, Rect a, int colour) {
    int n = 0;
    for (int y = std::max(a.y1, 0); y <= std::min(a.y2, Raster::kHeight - 1); ++y)
        for (int x = std::max(a.x1, 0); x <= std::min(a.x2, Raster::kWidth - 1); ++x)
            if (r.shown_pixel(page, x, y) == colour) ++n;
    return n;
}

// The size of the largest 4-connected patch of `colour` inside the rectangle. A patch of
// background left over after a fill larger than a character cell means a part of the
// picture's background that the fill did not reach.
inline int largest_patch(const Raster& r, int page, Rect a, int colour) {
    a = {std::max(a.x1, 0), std::max(a.y1, 0), std::min(a.x2, Raster::kWidth - 1),
         std::min(a.y2, Raster::kHeight - 1)};
    const int w = a.x2 - a.x1 + 1, h = a.y2 - a.y1 + 1;
    std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
    auto idx = [&](int x, int y) { return static_cast<std::size_t>((y - a.y1) * w + (x - a.x1)); };
    int best = 0;
    for (int y0 = a.y1; y0 <= a.y2; ++y0)
        for (int x0 = a.x1; x0 <= a.x2; ++x0) {
            if (seen[idx(x0, y0)] || r.shown_pixel(page, x0, y0) != colour) continue;
            int size = 0;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[idx(x0, y0)] = true;
            while (!stack.empty()) {
                auto [x, y] = stack.back();
                stack.pop_back();
                ++size;
                const int nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
                for (int i = 0; i < 4; ++i) {
                    if (!a.contains(nx[i], ny[i]) || seen[idx(nx[i], ny[i])]) continue;
                    if (r.shown_pixel(page, nx[i], ny[i]) != colour) continue;
                    seen[idx(nx[i], ny[i])] = true;
                    stack.emplace_back(nx[i], ny[i]);
                }
            }
            best = std::max(best, size);
        }
    return best;
}

inline constexpr int kCharacterCell = 64;

}  // namespace q4::testing
