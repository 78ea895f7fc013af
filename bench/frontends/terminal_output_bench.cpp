// What the terminal front end sends: bytes for one typed character and for a whole new
// screen, and the time to draw a graphics page with characters.

#include <benchmark/benchmark.h>

#include "frontends/screens.hpp"
#include "platform/terminal/cell_renderer.hpp"
#include "platform/render/indexed_image.hpp"
#include "platform/render/raster_cells.hpp"

namespace q4 {
namespace {

void TypedCharacter(benchmark::State& state) {
    const auto mode = static_cast<ColourMode>(state.range(0));
    TextScreen screen;
    bench::question_screen(screen);
    CellRenderer r(mode);
    std::string out;
    r.render(cells_from_text(screen), CursorAt{screen.cursor_col() - 1, screen.cursor_row() - 1},
             out);
    std::size_t bytes = 0, typed = 0;
    const char32_t text[] = U"7Ын";
    for (auto _ : state) {
        if (screen.where_x() >= 70) {  // start the line again, unmeasured
            state.PauseTiming();
            bench::question_screen(screen);
            out.clear();
            r.render(cells_from_text(screen),
                     CursorAt{screen.cursor_col() - 1, screen.cursor_row() - 1}, out);
            state.ResumeTiming();
        }
        screen.write_char(text[typed % 3]);
        out.clear();
        r.render(cells_from_text(screen),
                 CursorAt{screen.cursor_col() - 1, screen.cursor_row() - 1}, out);
        bytes += out.size();
        ++typed;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_char"] = static_cast<double>(bytes) / static_cast<double>(typed);
}
BENCHMARK(TypedCharacter)
    ->Arg(static_cast<int>(ColourMode::Ansi16))
    ->Arg(static_cast<int>(ColourMode::Direct));

// From one dialogue screen to the next (the diff), and the same screen drawn from nothing
// (after a resize or a picture).
void NewScreen(benchmark::State& state) {
    const auto mode = static_cast<ColourMode>(state.range(0));
    TextScreen a, b;
    bench::question_screen(a);
    bench::help_screen(b);
    const CellGrid ga = cells_from_text(a), gb = cells_from_text(b);
    CellRenderer r(mode);
    std::string out;
    std::size_t changed = 0, full = 0, frames = 0;
    for (auto _ : state) {
        out.clear();
        r.render(frames % 2 ? ga : gb, std::nullopt, out);
        changed = std::max(changed, out.size());
        ++frames;
    }
    r.invalidate();
    out.clear();
    r.render(ga, std::nullopt, out);
    full = out.size();
    r.invalidate();
    out.clear();
    r.render(gb, std::nullopt, out);
    full = std::max(full, out.size());
    state.counters["bytes_changed_screen"] = static_cast<double>(changed);
    state.counters["bytes_full_redraw"] = static_cast<double>(full);
}
BENCHMARK(NewScreen)
    ->Arg(static_cast<int>(ColourMode::Ansi16))
    ->Arg(static_cast<int>(ColourMode::Direct));

// A scheme page drawn with characters, and what one blink step of a point costs.
void PageAsCharacters(benchmark::State& state) {
    Raster raster;
    bench::scheme_page(raster);
    RasterCells rc(GlyphIndex::from_font());
    const IndexedImage page = visible_image(raster);
    CellRenderer r(ColourMode::Ansi16);
    std::string out;
    r.render(rc.convert(page), std::nullopt, out);
    const std::size_t first = out.size();
    int colour = 12;
    std::size_t blink_bytes = 0;
    for (auto _ : state) {
        raster.set_color(colour);
        raster.set_line(LineStyle::Solid, 3);
        raster.line(38, 160, 42, 160);
        colour = colour == 12 ? 14 : 12;
        const CellGrid g = rc.convert(visible_image(raster));
        out.clear();
        r.render(g, std::nullopt, out);
        blink_bytes = out.size();
    }
    state.counters["bytes_first_page"] = static_cast<double>(first);
    state.counters["bytes_per_blink"] = static_cast<double>(blink_bytes);
}
BENCHMARK(PageAsCharacters)->Unit(benchmark::kMillisecond);

// The same page in the whole of a 200x60 terminal.
void PageInALargeTerminal(benchmark::State& state) {
    Raster raster;
    bench::scheme_page(raster);
    RasterCells rc(GlyphIndex::from_font());
    const IndexedImage page = visible_image(raster);
    const GridSize size = picture_grid(200, 60);
    CellRenderer r(ColourMode::Ansi16);
    std::string out;
    for (auto _ : state) {
        out.clear();
        r.invalidate();
        r.render(rc.convert(page, size), std::nullopt, out);
    }
    state.counters["bytes_page"] = static_cast<double>(out.size());
}
BENCHMARK(PageInALargeTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace q4
