#include "platform/module_file_check.hpp"

#include <elf.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The built PNG module, a shared object of this machine that every build has.
std::string built_module() { return read_file(Q4_PNG_MODULE_FILE); }

std::optional<std::string> fault_of(const TempDir& dir, const std::string& bytes) {
    const fs::path file = dir / "module.so";
    write_file(file, bytes);
    return module_file_fault(file);
}

TEST(ModuleFileCheck, TheBuiltModulePasses) {
    TempDir dir;
    EXPECT_EQ(fault_of(dir, built_module()), std::nullopt);
}

// Cut anywhere, the module is refused before the loader could map the missing pages.
TEST(ModuleFileCheck, AModuleCutShortAnywhereIsRefused) {
    TempDir dir;
    const std::string whole = built_module();
    ASSERT_GT(whole.size(), 4096u);
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{40}, std::size_t{700},
                             std::size_t{4096}, whole.size() / 2, whole.size() - 1}) {
        const std::optional<std::string> fault = fault_of(dir, whole.substr(0, size));
        ASSERT_TRUE(fault) << "cut at " << size;
        EXPECT_TRUE(fault->find("short") != std::string::npos)
            << "cut at " << size << ": " << *fault;
    }
}

// Each header field the loader relies on, changed in a good module.
TEST(ModuleFileCheck, AForeignOrWrongKindOfFileIsRefusedWithWhatIsWrong) {
    TempDir dir;
    const std::string whole = built_module();
    auto changed = [&whole](std::size_t offset, const void* bytes, std::size_t n) {
        std::string s = whole;
        std::memcpy(s.data() + offset, bytes, n);
        return s;
    };
    const unsigned char other_class = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
    const unsigned char other_order =
        __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2MSB : ELFDATA2LSB;
    const std::uint16_t executable = ET_EXEC;
    const std::uint16_t machine = 0x7ff0;  // no machine this code runs on
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"not a shared object at all, but long enough for an ELF header of sixty-four bytes",
         "no ELF header"},
        {changed(EI_CLASS, &other_class, 1), "-bit programs"},
        {changed(EI_DATA, &other_order, 1), "byte order"},
        {changed(offsetof(Elf64_Ehdr, e_type), &executable, 2), "ELF type 2"},
        {changed(offsetof(Elf64_Ehdr, e_machine), &machine, 2), "another machine"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> fault = fault_of(dir, c.bytes);
        ASSERT_TRUE(fault) << c.says;
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
    }
}

TEST(ModuleFileCheck, AModuleWhoseTablesPointPastItsEndIsRefused) {
    TempDir dir;
    std::string s = built_module();
    Elf64_Ehdr eh{};
    ASSERT_EQ(sizeof(void*), 8u) << "the offsets below are those of a 64-bit ELF header";
    std::memcpy(&eh, s.data(), sizeof eh);
    eh.e_shoff = s.size();  // one table entry past the end
    std::memcpy(s.data(), &eh, sizeof eh);
    const std::optional<std::string> fault = fault_of(dir, s);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("section headers"), std::string::npos) << *fault;
}

}  // namespace
}  // namespace q4
