#pragma once
// The construction schemes: the whole construction and every chosen body system, each in
// its place on graphics pages 0 and 1, bare (SchemeMode::Bodies) or beside the column of
// reactions (SchemeMode::Reactions).

#include <vector>

#include "data/run.hpp"
#include "data/working_model.hpp"
#include "graphics/placement.hpp"
#include "platform/raster.hpp"

namespace q4 {

// The corners of body 1..3's outline program in a place whose origin is `origin`, from
// point 1 on: each line of the drawing runs between two neighbours of the list.
std::vector<PixelPoint> outline_pixels(const WorkingModel& m, int body, PixelPoint origin);

// Body 1..3 by its outline program, in thick white lines.
void draw_body(Raster& r, const WorkingModel& m, int body, int place);

// The bodies of system 1..7, the links of its one-sided constraints and its lettered
// points.
void draw_system_scheme(Raster& r, const WorkingModel& m, int system, int place);

// The last graphics page the schemes use: 1 when the chosen systems need a second page.
int last_scheme_page(const WorkingModel& m);

// The frames of the pages needed and every scheme, for the current SchemeLayout.
void draw_scheme_pages(Raster& r, const WorkingModel& m);

// Opens the graphics screen, shows each scheme page until a line is typed, closes it.
void show_schemes(Run& run);

}  // namespace q4
