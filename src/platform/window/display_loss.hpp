#pragma once
// The X server going away under the window (it ended, or its connection broke). Xlib's own
// answer is to print a message and end the whole process with status 1, in the middle of
// whatever call found out, so that the run could not end as it does when the window is
// closed: the protocol's printer unfinished and the recording without its end. Since
// libX11 1.7 the ending is a handler of the connection's own, which may return instead;
// every later call on the connection then fails at once, and the window front end ends
// the run as a closed window.
//
// A wait in SDL does not end when the connection is lost (it finds the connection readable
// and nothing to read, over and over, until its time is up), so while the connection is
// watched no wait of the window may be endless.
//
// Where the window is not on X11, or libX11 is older, nothing changes.

#include <SDL.h>

#include <atomic>
#include <memory>

namespace q4 {

class DisplayLossWatch {
public:
    // Watches the connection SDL draws the window through, if it is an X11 one.
    explicit DisplayLossWatch(SDL_Window* window);
    // Gives the connection its ordinary ending back (unless it was lost).
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

    // True when the connection is watched (X11, libX11 1.7 or later).
    bool watching() const { return display_ != nullptr; }
    // True once the connection is lost: nothing may be drawn or destroyed on it any more
    // (SDL's teardown would wait for the server's answer for ever).
    bool lost() const { return lost_->load(); }

private:
    void* display_ = nullptr;  // the X11 Display watched, or null
    void* set_exit_handler_ = nullptr;
    // On the heap: the handler keeps its address.
    std::unique_ptr<std::atomic<bool>> lost_ = std::make_unique<std::atomic<bool>>(false);
};

}  // namespace q4
