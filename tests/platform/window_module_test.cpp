#include "platform/window_module.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/frontend_unavailable.hpp"
#include "support/temp_dir.hpp"

namespace q4 {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The message of the FrontendUnavailable that opening the window throws, if any.
std::optional<std::string> refusal(const fs::path& exe_dir) {
    try {
        open_window_module(exe_dir);
    } catch (const FrontendUnavailable& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Unsets a variable for the lifetime of the object.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        ::unsetenv(name);
    }
    ~Unset() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
    }
    Unset(const Unset&) = delete;
    Unset& operator=(const Unset&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WindowModule, LookedForBesideTheProgramThenInLibQ4) {
    const auto places = window_module_places("/opt/q4/bin");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], fs::path("/opt/q4/bin/q4-window.so"));
    EXPECT_EQ(places[1], fs::path("/opt/q4/lib/q4/q4-window.so"));
}

TEST(WindowModule, MissingOrBrokenModuleIsRefusedWithItsReason) {
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    const auto missing = refusal(dir.path() / "bin");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("window module is missing"), std::string::npos) << *missing;
    EXPECT_NE(missing->find((dir.path() / "lib/q4/q4-window.so").string()), std::string::npos)
        << *missing;
    EXPECT_NE(missing->find("--terminal"), std::string::npos) << *missing;

    std::ofstream(dir.path() / "bin/q4-window.so") << "not a shared object";
    const auto broken = refusal(dir.path() / "bin");
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("cannot load the window module"), std::string::npos) << *broken;
}

TEST(WindowModule, TheBuiltModuleLoadsAndSaysWhyThereIsNoWindow) {
#ifndef Q4_WINDOW_MODULE_FILE
    GTEST_SKIP() << "built without SDL2: no window module";
#else
    Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    // Installed as in lib/q4/ below a bin/ that holds no module.
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    fs::create_directories(dir.path() / "lib/q4");
    fs::copy_file(Q4_WINDOW_MODULE_FILE, dir.path() / "lib/q4/q4-window.so");
    const auto why = refusal(dir.path() / "bin");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("no display"), std::string::npos) << *why;
#endif
}

// A module cut short by an interrupted copy is refused before the loader maps it (which
// would end the process with a bus error).
TEST(WindowModule, AModuleCutShortIsRefusedAndNotLoaded) {
#ifndef Q4_WINDOW_MODULE_FILE
    GTEST_SKIP() << "built without SDL2: no window module";
#else
    TempDir dir;
    fs::create_directories(dir.path() / "bin");
    const std::string whole = testing::read_file(Q4_WINDOW_MODULE_FILE);
    testing::write_file(dir.path() / "bin/q4-window.so", whole.substr(0, whole.size() / 4));
    const auto why = refusal(dir.path() / "bin");
    ASSERT_TRUE(why);
    EXPECT_EQ(why->rfind("cannot load the window module " +
                             (dir.path() / "bin/q4-window.so").string() + ": the file is cut short",
                         0),
              0u)
        << *why;
#endif
}

}  // namespace
}  // namespace q4
