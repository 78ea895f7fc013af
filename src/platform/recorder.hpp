#pragma once
// Writes the frames a student saw at every line read, and the events of the run, into a
// folder: NNNN.txt + NNNN.attr for the text screen, NNNN.png for the graphics screen,
// and events.txt.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/raster.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

class Recorder {
public:
    // Creates the folder if needed and replaces an earlier recording in it; throws
    // std::runtime_error when it cannot.
    explicit Recorder(std::filesystem::path dir);

    void text_frame(const TextScreen& screen);
    void graphics_frame(const Raster& raster);
    void input(const std::string& line);
    void beep(int hz, int ms);
    void end(int status);

    int frames() const { return frame_; }

private:
    void remove_old_recording();
    std::string next_name();
    void event(const std::string& line);

    std::filesystem::path dir_;
    std::ofstream events_;
    int frame_ = 0;
};

// The file formats on their own, for tests and tools.
std::string attr_dump(const TextScreen& screen);
void write_page_png(const Raster& raster, int page, const std::filesystem::path& file);

}  // namespace q4
