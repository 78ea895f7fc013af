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
here=$(dirname "$(realpath "$0")")
. "$here/checks.sh"

# Prints "kitty SIGNATURE_OK WIDTHxHEIGHT IEND_OK", "sixel" or "none ..." for the first
# picture q4 sends on its way through the lines of a run.
first_picture() {
    python3 - "$here" "$1" "$work" <<'PY'
import base64, struct, sys

sys.path.insert(0, sys.argv[1])
from fake_terminal import FakeTerminal

term = FakeTerminal(sys.argv[2], sys.argv[3], 30, 100, 1000, 600)
# kitty knows its graphics, and the DA1 answer says sixel too.
term.answer(b"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c")
kitty, sixel = b"\x1b_Ga=T,", b"\x1bP9;1;0q"
term.type_until(lambda out: kitty in out or sixel in out)
term.end()
out = term.out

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
