#pragma once
// Writes the frames a student saw at every line read, and the events of the run, into a
// folder: NNNN.txt + NNNN.attr for the text screen, NNNN.png for the graphics screen,
// and events.txt.
//
// Every write is checked. One that fails ends the run at once (ProgramExit, status 74,
// with a message naming the file and the reason); the files of the frame that failed are
// removed, nothing more is recorded, and events.txt gets no `end` line but `end 74` when
// that can still be written, so a recording that stopped short never looks complete.

#include <filesystem>
#include <string>

#include "platform/checked_file.hpp"
#include "platform/page_png.hpp"
#include "platform/raster.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

class Recorder {
public:
    // Creates the folder if needed and replaces an earlier recording in it; throws
    // std::runtime_error, with the reason, when it cannot. write_png (not empty) writes
    // the graphics frames: write_page_png, or q4's module (platform/png_module.hpp).
    Recorder(std::filesystem::path dir, PageWriter write_png);

    void text_frame(const TextScreen& screen);
    void graphics_frame(const Raster& raster);
    void input(const std::string& line);
    void beep(int hz, int ms);
    // The last line, `end STATUS` (`end 74` after a failed write), written once. Returns
    // an empty string, or the message for standard error when it cannot be written.
    std::string end(int status);

    int frames() const { return frame_; }
    bool failed() const { return failed_; }

private:
    void remove_old_recording();
    std::string next_name();
    // 0 or the errno; a line that gets only partly through is cut off again.
    int append_event(const std::string& line);
    // frame names the files to remove when the line cannot be written.
    void event(const std::string& line, const std::string& frame = {});
    [[noreturn]] void fail(const std::string& what, const std::string& frame);

    std::filesystem::path dir_;
    PageWriter write_png_;
    CheckedFile events_;
    int frame_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

// The attribute file's format on its own, for tests and tools.
std::string attr_dump(const TextScreen& screen);

}  // namespace q4
