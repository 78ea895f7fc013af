#pragma once
// What SDL and the libraries under it print on their own: SDL's log, Wayland's client
// library ("XDG_RUNTIME_DIR is invalid" when the window falls back on it) and ALSA's
// library (a dozen lines when there is no sound card). None of it is for the student,
// whose terminal gets only q4's own one-line reasons: it goes to the file named by the
// environment variable Q4_SDL_LOG (appended to), to standard error when asked for
// (q4 --verbose), or nowhere.
//
// The libraries are reached by their own hooks (SDL_LogSetOutputFunction,
// wl_log_set_handler_client, snd_lib_error_set_handler), looked up by name at run time
// so that a library SDL does without is neither needed to build nor loaded for nothing.

namespace q4 {

// From now on the messages go to standard error, unless Q4_SDL_LOG names a file. Before
// the routes below.
void show_library_messages();

// Before SDL_Init: SDL's own log and the Wayland client library's messages.
void route_video_messages();

// Before SDL's audio starts: ALSA's library messages.
void route_audio_messages();

// A message of the window's own about the libraries under it, to the same log; called
// from the libraries' hooks, so it throws nothing.
void log_library_message(const char* text) noexcept;

}  // namespace q4
