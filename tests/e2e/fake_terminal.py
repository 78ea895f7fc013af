"""A pseudo terminal standing in for the student's terminal in the end-to-end scripts:
q4 --terminal runs on it, it answers q4's start-up questions as a given terminal would,
types lines and keeps all that q4 writes."""
import fcntl, os, pty, select, signal, struct, subprocess, termios, time

# The lines of a run of variant 7 up to its first pictures.
RUN_LINES = ["", "7", "", "y", "y", "y", "", "", "", "", "", "", "y", "", "", "1", ""]


class FakeTerminal:
    def __init__(self, q4, cwd, rows, cols, width_px, height_px):
        # Each terminal here starts a run of its own: the journal of a run an earlier one
        # cut off would be offered first.
        for journal in ("q4-journal.txt", "q4-practice-journal.txt"):
            if os.path.exists(os.path.join(cwd, journal)):
                os.remove(os.path.join(cwd, journal))
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", rows, cols, width_px, height_px))
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "COLORTERM"):
            env.pop(name, None)
        self.process = subprocess.Popen([q4, "--terminal"], stdin=slave, stdout=slave,
                                        stderr=slave, cwd=cwd, env=env,
                                        start_new_session=True)
        os.close(slave)
        self.out = b""

    def read_until_quiet(self, quiet=0.3, limit=10.0):
        """Takes what q4 writes until it has been silent for `quiet` seconds."""
        end, last = time.time() + limit, time.time()
        while time.time() < end and time.time() - last < quiet:
            if select.select([self.master], [], [], 0.05)[0]:
                try:
                    data = os.read(self.master, 1 << 20)
                except OSError:
                    return
                if not data:
                    return
                self.out += data
                last = time.time()

    def answer(self, answers):
        """Waits for the questions (DA1 comes last) and gives the terminal's answers."""
        limit = time.time() + 10
        while b"\x1b[c" not in self.out and time.time() < limit:
            self.read_until_quiet(0.05, 0.5)
        os.write(self.master, answers)
        self.read_until_quiet()

    def type_until(self, seen, lines=RUN_LINES, limit=10.0):
        """Types the lines one by one until seen(what q4 wrote) or q4 has ended."""
        for line in lines:
            if seen(self.out) or self.process.poll() is not None:
                return
            os.write(self.master, line.encode() + b"\r")
            self.read_until_quiet(limit=limit)

    def end(self):
        """SIGTERM unless q4 has ended; its status (143 when it ended by the signal)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.read_until_quiet()
        return self.process.wait(10)
