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
here=$(dirname "$(realpath "$0")")
. "$here/checks.sh"

# first_sixel CELL: prints "sixel WIDTH HEIGHT STATUS" for the first picture q4 sends when
# the terminal tells a cell of CELL x CELL pixels (and a window of 100000 x 100000), with
# the status q4 ended with when stopped by SIGTERM afterwards (143: ended by the signal, as it
# should), or "none STATUS".
first_sixel() {
    python3 - "$here" "$q4" "$work" "$1" <<'PY'
import re, sys

sys.path.insert(0, sys.argv[1])
from fake_terminal import FakeTerminal

term = FakeTerminal(sys.argv[2], sys.argv[3], 30, 100, 65535, 65535)
cell = sys.argv[4].encode()
term.answer(b"\x1b[4;100000;100000t\x1b[6;" + cell + b";" + cell + b"t\x1b[?62;4c")
sixel = re.compile(rb'\x1bP9;1;0q"1;1;(\d+);(\d+)')
term.type_until(lambda out: sixel.search(out), limit=20.0)
m = sixel.search(term.out)
status = term.end()
print("sixel", m.group(1).decode(), m.group(2).decode(), status) if m else print("none", status)
PY
}

# An absurd cell is not believed (the picture fits a guessed one); the largest believed
# cell in a window of 100 columns gives the widest picture q4 sends.
for cell in 100000 256; do
    read -r kind width height status < <(first_sixel "$cell")
    what="a cell of ${cell}x$cell pixels"
    if [ "$kind" != sixel ]; then
        fail "$what: no sixel picture; q4 ended with ${width:-?}"
    elif [ "$status" != 143 ]; then
        fail "$what: a ${width}x${height} sixel, but q4 ended with $status before SIGTERM"
    elif [ "$width" -gt 4096 ] || [ "$height" -gt 4096 ] || [ "$width" -lt 640 ]; then
        fail "$what: a sixel of ${width}x${height}, not bounded by what a screen shows"
    else
        pass "$what: a ${width}x${height} sixel, and q4 runs on"
    fi
done

[ $failures = 0 ] && echo "all terminal size checks passed" || exit 1
