#pragma once
// A file written whole or not at all, and never in place of anything but a file: the
// bytes go to a temporary file of a unique name (created exclusively, in the folder of
// the target), every write is checked, and only when all of them got through is the
// temporary synced, closed and renamed over the target, and the folder synced. Until
// then an earlier file of that name stays as it was; a failure, a destroyed WholeFile or
// a caught ending signal (temporary_files.hpp) removes the temporary again, and while it
// is written a limit on the size of files fails the write (EFBIG) instead of ending the
// process.
//
// The target may be a new name or a regular file (which keeps its permissions, and its
// owner and group where the process may give them; the set-user-ID and set-group-ID bits
// only go with the owner and group they were set for); a
// symbolic link is followed, and the file it names is the one replaced, beside it. A
// folder, a device, a FIFO or a socket is refused without being opened: a device or a
// pipe cannot take its bytes back, so nothing written to one is whole or not at all.
//
// For the instructor's tool's files, and for any file of q4 that must never be seen half
// written (a journal, a report). Not for the protocol on a printer (checked_file.hpp).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace q4 {

struct FileFault {
    enum class Kind {
        None,
        Refused,  // the target or its folder cannot take a file; nothing was written
        Failed,   // writing, syncing or renaming failed; the target is as it was
        Unsynced, // the new file is in place, but its folder could not be synced
    };
    Kind kind = Kind::None;
    std::string reason;  // in words, with the path; empty for None
};

class WholeFile {
public:
    // Resolves `target` and creates the temporary file beside the file it names. When
    // that fails, fault() says why and every later call fails with it.
    explicit WholeFile(const std::filesystem::path& target);
    // Removes the temporary file unless commit() put it in place.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // All of `bytes` appended; false once any write has failed (the first failure is the
    // fault, and later writes are not tried).
    bool write(std::string_view bytes);

    // Puts the file in place: true when every write got through and the renamed file and
    // its folder are on the disk. false otherwise, with the fault; the temporary file is
    // removed then, and the target is the earlier file, except after Unsynced: then only
    // the last sync, of the folder, failed, and a crash may still lose the new name.
    bool commit();

    const FileFault& fault() const { return fault_; }
    // The file that is replaced: the target, or what its symbolic links lead to.
    const std::filesystem::path& destination() const { return destination_; }

private:
    void fail(FileFault::Kind kind, std::string reason);
    void discard();
    // The permissions for the new file, after giving it the old one's owner and group
    // where that is allowed.
    mode_t kept_permissions() const;

    std::filesystem::path destination_;
    std::string name_;       // the destination's name in its folder
    std::string temp_name_;  // the temporary file's name in the same folder
    int folder_fd_ = -1;
    int fd_ = -1;
    int slot_ = -1;       // the signal handlers' record of the temporary file
    int kept_mode_ = -1;  // the permissions of the file replaced; -1 for a new name
    uid_t kept_owner_ = 0;
    gid_t kept_group_ = 0;
    FileFault fault_;
};

}  // namespace q4
