#include "graphics/scheme_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/geometry.hpp"
#include "graphics/placement.hpp"
#include "platform/palette.hpp"

namespace q4 {

namespace {

using colour::kWhite;
using colour::kYellow;
using colour::kBlue;
constexpr int kWholeConstruction = 4;

constexpr double kStretch = static_cast<double>(Raster::kYAspect) / Raster::kXAspect;

// Outline commands; any other value ends the program.
constexpr double kRight = -1, kUp = -2, kLeft = -3, kDown = -4, kNextPoint = -5, kEnd = -6;

bool is_code(double v, double code) { return std::fabs(v - code) < 0.01; }

const char* const kContinueText = " Для продолжения работы нажмите  \"ENTER\"";

}  // namespace

std::vector<PixelPoint> outline_pixels(const WorkingModel& m, int body, PixelPoint origin) {
    Outline prog = m.BodyOutline.at(body);
    for (double& v : prog)
        if (v >= 0) v *= kPixelsPerUnit;

    std::vector<PixelPoint> corners{point_pixel(m, origin, body, 1)};
    int n = 1;
    for (int k = 1; k <= Outline::size();) {
        const PixelPoint at = corners.back();
        const double v = prog.at(k);
        if (is_code(v, kEnd)) break;
        if (is_code(v, kNextPoint)) {
            ++n;
            ++k;
            if (n > kSlotCount) break;
            corners.push_back(point_pixel(m, origin, body, n));
            continue;
        }
        const bool move = is_code(v, kRight) || is_code(v, kUp) || is_code(v, kLeft) ||
                          is_code(v, kDown);
        // A move needs its length; a program cut off after the command ends there.
        if (!move || k + 1 > Outline::size()) break;
        const double len = prog.at(k + 1);
        if (is_code(v, kRight)) corners.push_back({at.x + round_half_even(len * kStretch), at.y});
        if (is_code(v, kUp)) corners.push_back({at.x, at.y - round_half_even(len)});
        if (is_code(v, kLeft)) corners.push_back({at.x - round_half_even(len * kStretch), at.y});
        if (is_code(v, kDown)) corners.push_back({at.x, at.y + round_half_even(len)});
        k += 2;
    }
    return corners;
}

void draw_body(Raster& r, const WorkingModel& m, int body, int place) {
    const PixelPoint origin = place_origin(r, m, place);
    r.set_line(LineStyle::Solid, 3);
    r.set_background(kBlue);
    r.set_color(kWhite);
    const std::vector<PixelPoint> corners = outline_pixels(m, body, origin);
    for (std::size_t i = 1; i < corners.size(); ++i)
        r.line(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y);
}

void draw_system_scheme(Raster& r, const WorkingModel& m, int system, int place) {
    static constexpr int kBodies[8][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0},
                                          {1, 2, 3}, {1, 2, 0}, {1, 3, 0}, {2, 3, 0}};
    if (system < 1 || system > kSystemCount) return;
    for (int b : kBodies[system])
        if (b != 0) draw_body(r, m, b, place);

    const PixelPoint origin = place_origin(r, m, place);
    r.set_background(kBlue);
    r.set_color(kWhite);
    r.set_line(LineStyle::Solid, 1);
    const int count = std::min(m.PointCount.at(system), kSlotCount);
    // The one-sided constraints whose two ends have different letters are drawn as a
    // link between them.
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            const char a = m.PointLetter.at(system, i), b = m.PointLetter.at(system, j);
            if ((a == 'E' && b == 'K') || (a == 'N' && b == 'F')) {
                const PixelPoint p = point_pixel(m, origin, system, i);
                const PixelPoint q = point_pixel(m, origin, system, j);
                r.line(p.x, p.y, q.x, q.y);
            }
        }

    r.set_line(LineStyle::Solid, 3);
    r.set_color(kYellow);
    for (int i = 1; i <= count; ++i) {
        const PixelPoint p = point_pixel(m, origin, system, i);
        r.line(p.x - 2, p.y, p.x + 2, p.y);
        r.text_at(p.x + 5, p.y - 9, std::string(1, m.PointLetter.at(system, i)));
    }
    r.set_line(LineStyle::Solid, 1);
}

int last_scheme_page(const WorkingModel& m) {
    return place_of_item(m, m.ChosenCount) >= 5 ? 1 : 0;
}

void draw_scheme_pages(Raster& r, const WorkingModel& m) {
    if (r.unseen()) return;  // composed for no one: a scripted run that records nothing
    const int last = last_scheme_page(m);
    for (int page = 0; page <= last; ++page) {
        r.set_drawing_page(page);
        r.set_line(LineStyle::Solid, 3);
        r.set_background(kBlue);
        r.set_color(kWhite);
        if (m.SchemeLayout == SchemeMode::Bodies) {
            r.rectangle(0, 0, 639, 190);
            r.set_fill(5);
            r.bar(0, 190, 640, 200);
            r.text_at(150, 191, kContinueText);
        } else {
            r.rectangle(0, 0, 479, 190);
            r.rectangle(479, 0, 639, 200);
            r.set_fill(5);
            r.bar(0, 190, 477, 200);
            r.text_at(77, 191, kContinueText);
            r.set_line(LineStyle::Solid, 2);
            r.line(479, 12, 640, 12);
            r.set_fill(3);
            r.bar(481, 2, 637, 11);
            r.text_at(488, 3, "  Реакции связей");
        }
    }
    draw_system_scheme(r, m, kWholeConstruction, 1);
    if (place_of_item(m, m.ChosenCount) > 4) draw_system_scheme(r, m, kWholeConstruction, 5);
    for (int k = 1; k <= m.ChosenCount; ++k)
        draw_system_scheme(r, m, m.ChosenSystem.at(k), place_of_item(m, k));
}

void show_schemes(Run& run) {
    Console& c = run.console;
    c.graphics_open();
    draw_scheme_pages(c.raster(), run.model);
    c.set_visible_page(0);
    c.read_line();
    if (last_scheme_page(run.model) == 1) {
        c.set_visible_page(1);
        c.read_line();
    }
    c.graphics_close();
}

}  // namespace q4
