#pragma once
// What a folder given to --record holds before a recording starts, and whether the
// recording may use it. A recording writes NNNN.txt, NNNN.attr and NNNN.png from 0001 on
// and events.txt; it may replace only what it can tell for an earlier recording's:
// events.txt in the form the recorder writes (frames named in order from 0001, inputs,
// beeps, one end at the end) and the frames it names, with the one after its last (a run
// killed between a frame and its line). Other files are never touched; a file of the
// recording's names that is not the earlier recording's makes the folder refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q4 {

struct RecordFolder {
    // Empty, or why the folder cannot take a recording: a message naming the file.
    std::string refusal;
    // events.txt holds an earlier recording (it may have no frame yet).
    bool earlier = false;
    // The earlier recording's frames, to be removed when the new recording starts.
    std::vector<std::filesystem::path> old_frames;
};

// Looks at dir (which exists) as it is now. events_fd is the caller's descriptor of
// dir/events.txt, opened for reading without following a link and not read yet: the file
// checked is the one the recording will write, however the folder changes meanwhile. It
// is read from its start when it is a regular file, no more than a line at a time, and a
// line longer than any the recorder writes refuses the folder at once. events_new:
// events.txt was made just now by the caller, so no earlier recording is there.
RecordFolder check_record_folder(const std::filesystem::path& dir, int events_fd,
                                 bool events_new);

// The refusal of a folder for a file in it that is not a recording's: the file, why, and
// what --record takes instead.
std::string record_refusal(const std::filesystem::path& file, const std::string& why);

// The number NNNN of a file name a recording writes ("0042.png": 42), or nothing: four
// digits at least with no more leading zeros than that, then .txt, .attr or .png.
std::optional<int> frame_number(std::string_view name);
// The number of the last frame an events.txt names (0: none yet), or nothing when the
// file is not in the form the recorder writes (a line longer than the recorder's longest
// is not read to its end). Throws std::system_error when unreadable.
std::optional<int> recorded_frames(const std::filesystem::path& events);

}  // namespace q4
