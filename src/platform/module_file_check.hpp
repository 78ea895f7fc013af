#pragma once
// A module file looked at before the dynamic loader maps it: the loader trusts the file's
// own tables, and a file cut short (an interrupted copy or download) makes the process
// die of a bus error inside dlopen when it touches a page the file no longer has.

#include <filesystem>
#include <optional>
#include <string>

namespace q4 {

// Why the file cannot be a complete shared object for this process, or nothing when it
// may be handed to dlopen: it must be an ELF file of this process's class, byte order and
// machine, of type ET_DYN, with its program and section header tables and every segment's
// bytes inside the file. Reads only the headers; a file that cannot be read is a reason.
std::optional<std::string> module_file_fault(const std::filesystem::path& file);

}  // namespace q4
