#!/bin/bash
# q4 --terminal in a terminal that tells absurd sizes: a cell of 100000 x 100000 pixels
# (CSI 16 t), a window of as many (CSI 14 t) and the largest pixel size a pseudo terminal
# holds. q4 must go on to its first picture and send it as a sixel of a size it can make.
# A pseudo terminal stands in for the terminal and answers the start-up questions.
#
# usage: terminal_sizes.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: terminal_sizes.sh Q4_BINARY}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"

# Prints "sixel WIDTH HEIGHT STATUS" for the first picture and the status q4 ended with
# when stopped by SIGTERM afterwards (-15: the signal, as it should), or "none STATUS".
python3 - "$q4" "$work" >"$work/result.txt" <<'PY'
import fcntl, os, pty, re, select, signal, struct, subprocess, sys, termios, time

q4, cwd = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 65535, 65535))
env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
for name in ("DISPLAY", "WAYLAND_DISPLAY", "COLORTERM"):
    env.pop(name, None)
p = subprocess.Popen([q4, "--terminal"], stdin=slave, stdout=slave, stderr=slave, cwd=cwd,
                     env=env, start_new_session=True)
os.close(slave)
out = b""

def read_until_quiet(quiet=0.3, limit=20.0):
    global out
    end, last = time.time() + limit, time.time()
    while time.time() < end and time.time() - last < quiet:
        if select.select([master], [], [], 0.05)[0]:
            try:
                data = os.read(master, 1 << 20)
            except OSError:
                return
            if not data:
                return
            out += data
            last = time.time()

limit = time.time() + 10
while b"\x1b[c" not in out and time.time() < limit:
    read_until_quiet(0.05, 0.5)
# The window and the cell as 100000 pixels, then DA1 with sixel.
os.write(master, b"\x1b[4;100000;100000t\x1b[6;100000;100000t\x1b[?62;4c")
read_until_quiet()
sixel = re.compile(rb'\x1bP9;1;0q"1;1;(\d+);(\d+)')
for line in ["", "7", "", "y", "y", "y", "", "", "", "", "", "", "y", "", "", "1", ""]:
    if sixel.search(out) or p.poll() is not None:
        break
    os.write(master, line.encode() + b"\r")
    read_until_quiet()
m = sixel.search(out)
if p.poll() is None:
    p.send_signal(signal.SIGTERM)
    read_until_quiet()
status = p.wait(10)
print("sixel", m.group(1).decode(), m.group(2).decode(), status) if m else print("none", status)
PY
read -r kind width height status <"$work/result.txt"
if [ "$kind" != sixel ]; then
    fail "no sixel picture; q4 ended with ${width:-?}: $(cat "$work/result.txt")"
elif [ "$status" != -15 ]; then
    fail "a ${width}x${height} sixel, but q4 ended with $status before SIGTERM"
elif [ "$width" -gt 4096 ] || [ "$height" -gt 4096 ] || [ "$width" -lt 640 ]; then
    fail "a sixel of ${width}x${height}: not bounded by what a screen shows"
else
    pass "huge cell and window sizes: a ${width}x${height} sixel, and q4 runs on"
fi

[ $failures = 0 ] && echo "all terminal size checks passed" || exit 1
