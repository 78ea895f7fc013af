#include "platform/module_file_check.hpp"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <vector>

namespace q4 {

namespace {

constexpr bool k64 = sizeof(void*) == 8;
using Ehdr = std::conditional_t<k64, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<k64, Elf64_Phdr, Elf32_Phdr>;
using Shdr = std::conditional_t<k64, Elf64_Shdr, Elf32_Shdr>;

// The machine this program was built for; 0 where no check is made (the loader then
// refuses a foreign file with its own message, which is safe: only a short file is not).
constexpr std::uint16_t own_machine() {
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__arm__)
    return EM_ARM;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__powerpc64__)
    return EM_PPC64;
#else
    return 0;
#endif
}

constexpr unsigned char own_byte_order() {
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
}

// Whether count entries of size bytes from offset lie inside a file of file_size bytes,
// without overflow whatever the header says.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size,
            std::uint64_t file_size) {
    if (offset > file_size) return false;
    if (size != 0 && count > (file_size - offset) / size) return false;
    return true;
}

std::string cut_short(std::uint64_t file_size, const char* what, std::uint64_t end) {
    return "the file is cut short (" + std::to_string(file_size) + " bytes, its " + what +
           " reach to byte " + std::to_string(end) + ")";
}

}  // namespace

std::optional<std::string> module_file_fault(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot read the file: " + ec.message();
    std::ifstream in(file, std::ios::binary);
    Ehdr eh{};
    if (!in || !in.read(reinterpret_cast<char*>(&eh), sizeof eh))
        return size < sizeof eh ? "the file is too short for a shared object (" +
                                      std::to_string(size) + " bytes)"
                                : std::string("cannot read the file");
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return "not a shared object (no ELF header)";
    if (eh.e_ident[EI_CLASS] != (k64 ? ELFCLASS64 : ELFCLASS32))
        return std::string("a shared object for ") + (k64 ? "32" : "64") + "-bit programs";
    if (eh.e_ident[EI_DATA] != own_byte_order())
        return "a shared object of the other byte order";
    if (own_machine() != 0 && eh.e_machine != own_machine())
        return "a shared object for another machine (ELF machine " +
               std::to_string(eh.e_machine) + ")";
    if (eh.e_type != ET_DYN)
        return "not a shared object (ELF type " + std::to_string(eh.e_type) + ")";
    if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Phdr))
        return std::string("not a shared object (no program header table)");

    if (!inside(eh.e_phoff, eh.e_phnum, eh.e_phentsize, size))
        return cut_short(size, "program headers",
                         eh.e_phoff + std::uint64_t{eh.e_phnum} * eh.e_phentsize);
    // Section headers are not needed to load, but they are the last thing a linker
    // writes: a file that still holds them was not cut.
    if (eh.e_shnum != 0 && (eh.e_shentsize != sizeof(Shdr) ||
                            !inside(eh.e_shoff, eh.e_shnum, eh.e_shentsize, size)))
        return cut_short(size, "section headers",
                         eh.e_shoff + std::uint64_t{eh.e_shnum} * eh.e_shentsize);

    std::vector<Phdr> ph(eh.e_phnum);
    in.seekg(static_cast<std::streamoff>(eh.e_phoff));
    if (!in.read(reinterpret_cast<char*>(ph.data()),
                 static_cast<std::streamsize>(ph.size() * sizeof(Phdr))))
        return std::string("cannot read the program headers");
    for (const Phdr& p : ph)
        if (!inside(p.p_offset, 1, p.p_filesz, size))
            return cut_short(size, "segments", std::uint64_t{p.p_offset} + p.p_filesz);
    return std::nullopt;
}

}  // namespace q4
