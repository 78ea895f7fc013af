#pragma once
// Writes the frames a student saw at every line read, and the events of the run, into a
// folder: NNNN.txt + NNNN.attr for the text screen, NNNN.png for the graphics screen,
// and events.txt.
//
// The folder is the recording's alone while it runs (a lock on events.txt), and an
// earlier recording in it is replaced only once the first frame or event is written: a
// run that ends before (an argument found bad, a front end that cannot start) leaves it
// as it was, its end() writing nothing. What else the folder
// holds is left alone, and a folder holding a file of the recording's names that is not
// an earlier recording's is refused (platform/record_folder.hpp).
//
// Every write is checked. One that fails ends the run at once (ProgramExit, status 74,
// with a message naming the file and the reason); the files of the frame that failed are
// removed, nothing more is recorded, and events.txt gets no `end` line but `end 74` when
// that can still be written, so a recording that stopped short never looks complete.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/checked_file.hpp"
#include "platform/page_png.hpp"
#include "platform/raster.hpp"
#include "platform/text_screen.hpp"

namespace q4 {

class Recorder {
public:
    // Creates the folder if needed, takes its lock and checks what it holds; throws
    // std::runtime_error, with a message naming the folder or the file and the reason,
    // when the folder cannot be made, is being recorded into by another run or holds what
    // is not an earlier recording's (a link named events.txt included). write_png (not
    // empty) writes the graphics frames: write_page_png, or q4's module
    // (platform/png_module.hpp).
    Recorder(std::filesystem::path dir, PageWriter write_png);

    void text_frame(const TextScreen& screen);
    void graphics_frame(const Raster& raster);
    void input(const std::string& line);
    void beep(int hz, int ms);
    // The last line, `end STATUS` (`end 74` after a failed write), written once; nothing
    // when no frame or event came before it and an earlier recording is in the folder.
    // Returns an empty string, or the message for standard error when it cannot be
    // written.
    std::string end(int status);

    int frames() const { return frame_; }
    bool failed() const { return failed_; }
    // Empty, or a warning for standard error at the end that loses nothing: the folder's
    // file system keeps no locks, so another q4 recording into it at the same time was
    // not kept out.
    const std::string& warning() const { return warning_; }

private:
    // Removes the earlier recording and empties events.txt, once; 0 or the errno.
    int begin();
    std::string next_name();
    // 0 or the errno; a line that gets only partly through is cut off again.
    int append_event(const std::string& line);
    // frame names the files to remove when the line cannot be written.
    void event(const std::string& line, const std::string& frame = {});
    [[noreturn]] void fail(const std::string& what, const std::string& frame);

    std::filesystem::path dir_;
    PageWriter write_png_;
    // events.txt: one descriptor, opened without following a link, for the lock, the
    // check of an earlier recording and every write.
    CheckedFile events_;
    std::string warning_;
    std::vector<std::filesystem::path> old_frames_;
    bool earlier_ = false;  // an earlier recording is in the folder until begin()
    bool begun_ = false;
    int frame_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

// The attribute file's format on its own, for tests and tools.
std::string attr_dump(const TextScreen& screen);

}  // namespace q4
