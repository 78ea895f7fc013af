// Processor use of a front end that waits: at a prompt (a line being typed) and while
// the points of a scheme blink (a 500 ms delay and a key test, over and over). The
// terminal front end runs on a pseudo-terminal of its own in a child process; the window
// front end needs a display (DISPLAY). Prints the share of one core used.
//
// usage: q4_wait_cpu [terminal|window] [SECONDS]

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frontends/screens.hpp"
#include "platform/console.hpp"
#include "platform/program_exit.hpp"
#include "platform/terminal/terminal_frontend.hpp"
#ifdef Q4_HAVE_SDL
#include "platform/window/window_frontend.hpp"
#endif

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Share {
    double cpu = 0, wall = 0;
    double percent() const { return wall > 0 ? 100.0 * cpu / wall : 0; }
};

// The blinking of a scheme point: drawn in one colour, 500 ms, in the other, 500 ms,
// until a key comes (or the time is up, where no key can come).
Share blink(q4::Console& console, double seconds) {
    console.graphics_open();
    q4::bench::scheme_page(console.raster());
    const double c0 = cpu_seconds(), w0 = wall_seconds();
    q4::Raster& r = console.raster();
    r.set_line(q4::LineStyle::Solid, 3);
    do {
        r.set_color(12);
        r.line(38, 160, 42, 160);
        console.delay(500);
        r.set_color(14);
        r.line(38, 160, 42, 160);
        console.delay(500);
    } while (!console.key_pressed() && wall_seconds() - w0 < seconds);
    Share s{cpu_seconds() - c0, wall_seconds() - w0};
    console.graphics_close();
    return s;
}

void report(const char* what, const Share& s) {
    std::printf("%-34s %6.3f %% of a core (%.3f s processor in %.1f s)\n", what, s.percent(), s.cpu,
                s.wall);
}

// Child: the terminal front end on the pseudo-terminal; the results go back through fd.
int terminal_child(int result_fd) {
    try {
        q4::TerminalFrontend fe;
        q4::Console console(fe, nullptr);
        q4::bench::question_screen(console.text());
        double c0 = cpu_seconds(), w0 = wall_seconds();
        console.read_line();  // the parent types ENTER after a while
        const Share prompt{cpu_seconds() - c0, wall_seconds() - w0};
        const Share blinking = blink(console, 1e9);  // the parent types a key after a while
        char buf[128];
        const int n = std::snprintf(buf, sizeof buf, "%f %f %f %f\n", prompt.cpu, prompt.wall,
                                    blinking.cpu, blinking.wall);
        [[maybe_unused]] const ssize_t w = write(result_fd, buf, static_cast<std::size_t>(n));
    } catch (const q4::ProgramExit&) {
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

int measure_terminal(double seconds) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 1;
    }
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    ioctl(master, TIOCSWINSZ, &ws);
    const std::string slave_name = ptsname(master);
    int results[2];
    if (pipe(results) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(slave_name.c_str(), O_RDWR);
        dup2(slave, 0);
        dup2(slave, 1);
        close(slave);
        close(master);
        close(results[0]);
        _exit(terminal_child(results[1]));
    }
    close(results[1]);
    // Read (and throw away) what the child shows; type ENTER, later a key, then wait.
    std::size_t shown = 0;
    const double start = wall_seconds();
    int stage = 0;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char buf[65536];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            shown += static_cast<std::size_t>(n);
        }
        const double t = wall_seconds() - start;
        if (stage == 0 && t > seconds) {
            [[maybe_unused]] const ssize_t w = write(master, "\r", 1);
            stage = 1;
        } else if (stage == 1 && t > 2 * seconds + 0.5) {
            [[maybe_unused]] const ssize_t w = write(master, "x", 1);
            stage = 2;
        } else if (stage == 2 && t > 2 * seconds + 3) {
            break;
        }
        int status = 0;
        if (stage == 2 && waitpid(pid, &status, WNOHANG) == pid) break;
    }
    char buf[256] = {};
    const ssize_t n = read(results[0], buf, sizeof buf - 1);
    waitpid(pid, nullptr, 0);
    Share prompt, blinking;
    if (n <= 0 || std::sscanf(buf, "%lf %lf %lf %lf", &prompt.cpu, &prompt.wall, &blinking.cpu,
                              &blinking.wall) != 4) {
        std::fprintf(stderr, "the terminal child gave no result\n");
        return 1;
    }
    report("terminal, waiting at a prompt:", prompt);
    report("terminal, points blinking:", blinking);
    std::printf("%-34s %zu bytes\n", "terminal output in all:", shown);
    return 0;
}

int measure_window(double seconds) {
#ifdef Q4_HAVE_SDL
    try {
        q4::WindowFrontend fe;
        q4::Console console(fe, nullptr);
        q4::bench::question_screen(console.text());
        // Waiting with the typing cursor shown, as read_line does between keys.
        fe.show_text(console.text(), true);
        const double c0 = cpu_seconds(), w0 = wall_seconds();
        fe.sleep_ms(static_cast<int>(seconds * 1000));
        report("window, waiting at a prompt:", Share{cpu_seconds() - c0, wall_seconds() - w0});
        report("window, points blinking:", blink(console, seconds));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const q4::ProgramExit&) {
        return 1;
    }
    return 0;
#else
    (void)seconds;
    std::fprintf(stderr, "built without SDL2: no window\n");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "terminal";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    if (which == "terminal") return measure_terminal(seconds);
    if (which == "window") return measure_window(seconds);
    std::fprintf(stderr, "usage: q4_wait_cpu [terminal|window] [SECONDS]\n");
    return 2;
}
