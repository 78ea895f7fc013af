#!/bin/bash
# q4 starts without the window's libraries and without libpng and zlib: the program
# itself links none of SDL2, X11, Wayland, the sound servers, libpng or zlib, a scripted
# run and --version map none of them, the window module is loaded only when the window is
# asked for, and the PNG module only for a recording, whose graphics frames it writes.
#
# usage: lean_start.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: lean_start.sh Q4_BINARY}")
heavy='libSDL2|libX11|libwayland|libpulse|libasound|libdbus|libxkbcommon|q4-window|libpng|libz\.so|q4-png'
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"

linked=$(ldd "$q4" | grep -E "$heavy")
[ -z "$linked" ] && pass "q4 links $(ldd "$q4" | wc -l) libraries, none of the window's or libpng's" ||
    fail "q4 links the window's or libpng's libraries: $linked"

# The dynamic loader names every library it maps (dlopen included).
mapped() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -E 'calling init:' | grep -E "$heavy"; }

printf '\n7\n' >"$work/script.txt"
(cd "$work" && mapped "$q4" --script script.txt --printer "$work/p.txt") >"$work/m.txt"
[ -s "$work/m.txt" ] && fail "a scripted run maps: $(cat "$work/m.txt")" ||
    pass "a scripted run maps none of the window's libraries, nor libpng's"
[ -n "$(mapped "$q4" --version)" ] && fail "--version maps the window's or libpng's libraries" ||
    pass "--version maps none of the window's libraries, nor libpng's"

# Asked to record, q4 loads the PNG module, which writes the graphics frames: whole
# 640x200 paletted PNG files, signature, header and end chunk in place.
png_hex() { od -An -tx1 -v "$@" | tr -d ' \n'; }
record=$(cd "$work" && LD_DEBUG=libs "$q4" --script "$here/data/variant1_run.txt" \
    --printer "$work/p2.txt" --record "$work/rec" 2>&1 </dev/null)
status=$?
frame=$(ls "$work"/rec/*.png 2>/dev/null | head -n 1)
if [ $status != 0 ] || ! grep -q 'calling init: .*q4-png.so' <<<"$record"; then
    fail "--record: status $status, module not loaded: $(grep -E 'q4-png|q4:' <<<"$record" | head -3)"
elif [ -z "$frame" ]; then
    fail "--record wrote no graphics frame: $(head -n 5 "$work/rec/events.txt")"
elif [ "$(png_hex -N 24 "$frame")" != "89504e470d0a1a0a0000000d4948445200000280000000c8" ] ||
    [ "$(png_hex -j 24 -N 2 "$frame")" != "0403" ] ||
    [ "$(tail -c 12 "$frame" | png_hex)" != "0000000049454e44ae426082" ]; then
    fail "$frame is no whole 640x200 4-bit paletted PNG: $(png_hex -N 26 "$frame")"
else
    pass "--record loads q4-png.so and writes $(ls "$work"/rec/*.png | wc -l) PNG frames of 640x200"
fi

# Asked for the window, q4 loads the module (here without a display, so it says why).
window=$(cd "$work" && LD_DEBUG=libs env -u DISPLAY -u WAYLAND_DISPLAY "$q4" --window 2>&1 </dev/null)
status=$?
if [ -f "$(dirname "$q4")/q4-window.so" ] || [ -f "$(dirname "$q4")/../lib/q4/q4-window.so" ]; then
    if grep -q 'calling init: .*q4-window.so' <<<"$window" && [ $status = 101 ]; then
        pass "--window loads q4-window.so, and without a display ends with 101"
    else
        fail "--window: status $status, module not loaded: $(grep -E 'q4-window|q4:' <<<"$window" | head -3)"
    fi
else
    echo "ok: no window module beside q4 (built without SDL2)"
fi

[ $failures = 0 ] && echo "all lean start checks passed" || exit 1
