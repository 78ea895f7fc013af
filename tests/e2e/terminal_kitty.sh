#!/bin/bash
# q4 --terminal in a terminal that answers the kitty graphics question: the pictures go
# as kitty images of whole 640x200 PNG files, written by the PNG module q4-png.so; a q4
# without the module beside it sends the same terminal sixel pictures instead. A pseudo
# terminal stands in for the terminal and answers the start-up questions.
#
# usage: terminal_kitty.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: terminal_kitty.sh Q4_BINARY}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"

# Prints "kitty SIGNATURE_OK WIDTHxHEIGHT IEND_OK", "sixel" or "none ..." for the first
# picture q4 sends on its way through the lines of a run.
first_picture() {
    python3 - "$1" "$work" <<'PY'
import base64, fcntl, os, pty, re, select, signal, struct, subprocess, sys, termios, time

q4, cwd = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 1000, 600))
env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
for name in ("DISPLAY", "WAYLAND_DISPLAY", "COLORTERM"):
    env.pop(name, None)
p = subprocess.Popen([q4, "--terminal"], stdin=slave, stdout=slave, stderr=slave, cwd=cwd,
                     env=env, start_new_session=True)
os.close(slave)
out = b""

def read_until_quiet(quiet=0.3, limit=10.0):
    """Takes what q4 writes until it has been silent for `quiet` seconds."""
    global out
    end, last = time.time() + limit, time.time()
    while time.time() < end and time.time() - last < quiet:
        if select.select([master], [], [], 0.05)[0]:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            out += data
            last = time.time()

limit = time.time() + 10
while b"\x1b[c" not in out and time.time() < limit:
    read_until_quiet(0.05, 0.5)
# kitty knows its graphics, and the DA1 answer says sixel too.
os.write(master, b"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c")
read_until_quiet()
kitty, sixel = b"\x1b_Ga=T,", b"\x1bP9;1;0q"
for line in ["", "7", "", "y", "y", "y", "", "", "", "", "", "", "y", "", "", "1", ""]:
    if kitty in out or sixel in out:
        break
    os.write(master, line.encode() + b"\r")
    read_until_quiet()
p.send_signal(signal.SIGTERM)
read_until_quiet()
p.wait(10)

start = out.find(kitty)
if start >= 0:
    data, pos = b"", start
    while True:  # the picture's base64 comes in chunks, the last with m=0
        semi = out.index(b";", pos)
        end = out.index(b"\x1b\\", semi)
        data += out[semi + 1:end]
        if b"m=0" in out[pos + 3:semi].split(b","):
            break
        pos = out.index(b"\x1b_G", end)
    png = base64.b64decode(data)
    width, height = struct.unpack(">II", png[16:24])
    print("kitty", png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR",
          f"{width}x{height}", png[-12:] == bytes.fromhex("0000000049454e44ae426082"))
elif sixel in out:
    print("sixel")
else:
    print("none", repr(out[-200:]))
PY
}

if [ -f "$(dirname "$q4")/q4-png.so" ]; then
    got=$(first_picture "$q4")
    [ "$got" = "kitty True 640x200 True" ] && pass "kitty gets whole 640x200 PNG pictures" ||
        fail "kitty with the PNG module: $got"
else
    fail "no q4-png.so beside $q4"
fi

# The same q4 alone in a folder: no module, so the picture goes as sixel.
mkdir "$work/bin"
cp "$q4" "$work/bin/q4"
got=$(first_picture "$work/bin/q4")
[ "$got" = sixel ] && pass "without the PNG module the kitty terminal gets sixel pictures" ||
    fail "kitty without the PNG module: $got"

[ $failures = 0 ] && echo "all kitty terminal checks passed" || exit 1
