#!/bin/bash
# q4 starts without the window's libraries: the program itself links none of SDL2, X11,
# Wayland or the sound servers, a scripted run and --version map none of them, and the
# window module is loaded only when the window is asked for.
#
# usage: lean_start.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: lean_start.sh Q4_BINARY}")
heavy='libSDL2|libX11|libwayland|libpulse|libasound|libdbus|libxkbcommon|q4-window'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

linked=$(ldd "$q4" | grep -E "$heavy")
[ -z "$linked" ] && pass "q4 links $(ldd "$q4" | wc -l) libraries, none of the window's" ||
    fail "q4 links the window's libraries: $linked"

# The dynamic loader names every library it maps (dlopen included).
mapped() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -E 'calling init:' | grep -E "$heavy"; }

printf '\n7\n' >"$work/script.txt"
(cd "$work" && mapped "$q4" --script script.txt --printer "$work/p.txt") >"$work/m.txt"
[ -s "$work/m.txt" ] && fail "a scripted run maps: $(cat "$work/m.txt")" ||
    pass "a scripted run maps none of the window's libraries"
[ -n "$(mapped "$q4" --version)" ] && fail "--version maps the window's libraries" ||
    pass "--version maps none of the window's libraries"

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
