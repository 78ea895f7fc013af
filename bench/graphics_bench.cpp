// The pictures' costs: the raster operations that draw a page of the reaction catalogue
// (cells, key bar, the pictures, the red mark of the current one), and one frame of
// --record: the visible page written as a PNG file, with its line in events.txt, beside a
// text frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/catalogue.hpp"
#include "platform/raster.hpp"
#include "platform/recorder.hpp"
#include "platform/text_screen.hpp"

namespace {

void draw_catalogue_page(q4::Raster& r, int page) {
    r.clear_page();
    q4::draw_key_panel(r);
    q4::draw_picture_page(r, page);
    q4::highlight_picture(r, page, 1, 4);
}

void BM_CataloguePage(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    q4::Raster r;
    for (auto _ : state) {
        draw_catalogue_page(r, page);
        benchmark::DoNotOptimize(r.page(0).data());
    }
}

// Moving the red mark from one picture to the next, as every ENTER in the catalogue does.
void BM_CatalogueNextPicture(benchmark::State& state) {
    q4::Raster r;
    draw_catalogue_page(r, 1);
    int at = 1;
    for (auto _ : state) {
        q4::highlight_picture(r, 1, at, 1);
        at = at % q4::pictures_on_page(1) + 1;
        q4::highlight_picture(r, 1, at, 4);
        benchmark::DoNotOptimize(r.page(0).data());
    }
}

// A recording folder of its own, removed at the end.
struct RecordFolder {
    RecordFolder()
        : path(std::filesystem::temp_directory_path() /
               ("q4-bench-record-" + std::to_string(::getpid()))) {}
    ~RecordFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_RecordGraphicsFrame(benchmark::State& state) {
    RecordFolder folder;
    q4::Recorder rec(folder.path, q4::write_page_png);
    q4::Raster r;
    draw_catalogue_page(r, 1);
    for (auto _ : state) rec.graphics_frame(r);
    state.counters["png_bytes"] = static_cast<double>(
        std::filesystem::file_size(folder.path / "0001.png"));
}

void BM_RecordTextFrame(benchmark::State& state) {
    RecordFolder folder;
    q4::Recorder rec(folder.path, q4::write_page_png);
    q4::TextScreen t;
    t.set_attr(0x1E);
    t.clear_window();
    t.write_text("Введите номер варианта:  ");
    for (auto _ : state) rec.text_frame(t);
}

}  // namespace

BENCHMARK(BM_CataloguePage)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CatalogueNextPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordGraphicsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordTextFrame)->Unit(benchmark::kMicrosecond);
