#!/bin/bash
# q4 --window on a virtual X display (Xvfb) with SDL's dummy audio driver: the window
# opens and shows the first screen in its colours (read back from a screenshot), takes
# typed text from the keyboard (xdotool), Latin and Cyrillic, and ends with status 0
# both at the end of the dialogue and when the window is closed; the libraries under SDL
# print nothing on the terminal (a display that refuses, a beep without a sound card), and
# an X server that ends mid-run ends the run as a closed window does.
#
# usage: window_xvfb.sh Q4_BINARY [Q4_TEACHER_BINARY]

# ---- What the first screen looks like; adjust here when it changes. -----------------
TITLE_BACKGROUND=AA00AA   # the colour of most of the first screen
TITLE_TEXT_COLOUR=FFFF55  # the colour its text is written in
# What the first ENTER leads to: "exit" while the title is the whole dialogue, "prompt"
# once the variant prompt follows it (then "n" ends the run).
AFTER_TITLE=prompt
# ---------------------------------------------------------------------------------------

set -u
q4=$(realpath "${1:?usage: window_xvfb.sh Q4_BINARY}")
# Each start is a run of its own: the journal of a run an earlier start cut off (a closed
# window) would be offered first (the journals are kept in the work folder).
fresh_q4() {
    rm -f q4-journal.txt q4-practice-journal.txt
    "$q4" "$@"
}

# A q4 built without SDL2 has no window and must say so; CI always builds it with SDL2.
no_sdl=$(env DISPLAY=:none "$q4" --window </dev/null 2>&1 >/dev/null)
if [ $? = 101 ] && grep -q "built without SDL2" <<<"$no_sdl"; then
    if [ "${CI:-}" = true ]; then
        echo "FAIL: this q4 was built without SDL2, but CI must test the window (install libsdl2-dev)"
        exit 1
    fi
    echo "ok: built without SDL2: --window ends with 101 and '$no_sdl'; no window to test"
    exit 0
fi
for tool in xvfb-run xdotool import convert xwininfo python3; do
    if ! command -v $tool >/dev/null; then
        echo "FAIL: $tool is not installed (the CI set-up installs xvfb, xauth, xdotool, imagemagick, x11-utils, python3)"
        exit 1
    fi
done
if [ "${1:-}" != --inside ] && [ -z "${Q4_INSIDE_XVFB:-}" ]; then
    export Q4_INSIDE_XVFB=1 SDL_AUDIODRIVER=dummy
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

# In a sanitizer build: SDL's input method support leaves libdbus's connection open for
# the end of the process, which the leak checker would count against us.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/window_lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"
cd "$work"  # where the runs keep their journals

wait_until() {
    local tenths=$(($1 * 10))
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Window id of the q4 window, empty when there is none.
window_id() { xdotool search --onlyvisible --class q4 2>/dev/null | head -1; }
has_window() { [ -n "$(window_id)" ]; }
running() { kill -0 "$pid" 2>/dev/null; }
# ended: q4 ($pid) ends within 10 s; $status is then its exit status.
ended() {
    wait_until 10 bash -c "! kill -0 $pid 2>/dev/null" || return 1
    wait "$pid"
    status=$?
}

# shot FILE: the window's contents as a PNG.
shot() {
    local geo
    geo=$(xwininfo -id "$(window_id)" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
    import -window root -crop "$geo" +repage "$1"
}
# count FILE RRGGBB: how many pixels have that colour.
count() {
    convert "$1" -format %c histogram:info:- | awk -v want="#$2" '
        {n = $1; sub(":", "", n); if (toupper($0) ~ toupper(want)) hit += n}
        END {print hit + 0}'
}
pixels() { convert "$1" -format "%[fx:w*h]" info:; }

# Sends WM_DELETE_WINDOW, as the close button of a window manager does.
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

# ---- 1. Open, look, type, end. -------------------------------------------------------
fresh_q4 --window --record "$work/rec" --printer "$work/protocol.txt" >"$work/out.txt" 2>&1 &
pid=$!
# title_shown: the screenshot shows the first screen's colours (sets all, bg, fg).
title_shown() {
    shot "$work/title.png"
    all=$(pixels "$work/title.png")
    bg=$(count "$work/title.png" $TITLE_BACKGROUND)
    fg=$(count "$work/title.png" $TITLE_TEXT_COLOUR)
    [ $((bg * 2)) -ge "$all" ] && [ "$fg" -ge 20 ] || return 1
    # The typing cursor blinks in the text colour: take the count without it.
    local again
    for _ in 1 2; do
        sleep 0.15
        shot "$work/again.png"
        again=$(count "$work/again.png" $TITLE_TEXT_COLOUR)
        [ "$again" -lt "$fg" ] && fg=$again
    done
    return 0
}
# typed_shown: the typed letters add more pixels in the text colour than a cursor does.
typed_shown() {
    shot "$work/typed.png"
    fg2=$(count "$work/typed.png" $TITLE_TEXT_COLOUR)
    [ "$fg2" -ge $((fg + 60)) ]
}
if wait_until 10 has_window; then
    if wait_until 10 title_shown; then
        pass "window shows the first screen: $bg of $all pixels #$TITLE_BACKGROUND, $fg #$TITLE_TEXT_COLOUR"
    else
        fail "first screen colours: $bg of $all pixels #$TITLE_BACKGROUND, $fg #$TITLE_TEXT_COLOUR"
    fi
    size=$(convert "$work/title.png" -format "%w %h" info:)
    read -r w h <<<"$size"
    # 640 x 200 pixels, each 10000/4500 times as tall as wide.
    if [ $((w * 200 * 10000 / 4500 / 640)) -ge $((h - 2)) ] && [ $((w * 200 * 10000 / 4500 / 640)) -le $((h + 2)) ]; then
        pass "window ${w}x$h has the raster's aspect"
    else
        fail "window ${w}x$h does not have the aspect 640 : 444"
    fi

    xdotool type --delay 60 "ab"
    xdotool key BackSpace
    xdotool type --delay 60 "ыЖ"
    # The cursor blinks: typed text shows in the text colour within a few tries.
    if wait_until 5 typed_shown; then
        pass "typed text is drawn ($fg -> $fg2 pixels #$TITLE_TEXT_COLOUR)"
    else
        fail "typing drew nothing ($fg -> $fg2 pixels #$TITLE_TEXT_COLOUR)"
    fi
    xdotool key Return
    if [ "$AFTER_TITLE" = prompt ]; then
        sleep 0.5
        xdotool type --delay 60 "n"
        xdotool key KP_Enter
    fi
    if ended; then
        [ $status = 0 ] && pass "ended with status 0" || fail "ended with status $status: $(cat "$work/out.txt")"
    else
        fail "did not end after ENTER"
    fi
    if grep -qx "input aыЖ" "$work/rec/events.txt"; then
        pass "the line typed in the window arrived as 'aыЖ'"
    else
        fail "typed line: $(grep input "$work/rec/events.txt")"
    fi
    grep -qx "end 0" "$work/rec/events.txt" || fail "the record has no 'end 0'"
else
    fail "no window within 10 s: $(cat "$work/out.txt")"
fi

# ---- 2. Closing the window ends the run like "n". ------------------------------------
rm -rf "$work/rec"
fresh_q4 --window --record "$work/rec" --printer "$work/protocol.txt" >"$work/out.txt" 2>&1 &
pid=$!
if wait_until 10 has_window; then
    close_window "$(window_id)"
    if ended; then
        [ $status = 0 ] && pass "closing the window ends with status 0" ||
            fail "closing the window: status $status: $(cat "$work/out.txt")"
        grep -qx "end 0" "$work/rec/events.txt" || fail "the record after closing has no 'end 0'"
    else
        fail "closing the window did not end the run"
    fi
else
    fail "no window for the closing test: $(cat "$work/out.txt")"
fi

# ---- 3. No display: the window cannot start, status 101. -----------------------------
env -u DISPLAY -u WAYLAND_DISPLAY "$q4" --window </dev/null >"$work/out.txt" 2>&1
status=$?
[ $status = 101 ] && pass "no display: status 101, '$(cat "$work/out.txt")'" ||
    fail "no display: status $status, '$(cat "$work/out.txt")'"

# ---- 4. A display that refuses: q4's one line, nothing of the libraries under SDL. -----
# (SDL then tries Wayland, whose library complains of XDG_RUNTIME_DIR when it is unset.)
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:59999 "$q4" --window </dev/null >"$work/out.txt" 2>&1
status=$?
if [ $status = 101 ] && [ "$(wc -l <"$work/out.txt")" = 1 ] && grep -q "^q4: " "$work/out.txt"; then
    pass "a display that refuses: status 101 and only '$(cat "$work/out.txt")'"
else
    fail "a display that refuses: status $status, '$(cat "$work/out.txt")'"
fi
# What the libraries say goes to the file Q4_SDL_LOG names.
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:59999 Q4_SDL_LOG="$work/sdl.log" \
    "$q4" --window </dev/null >/dev/null 2>&1
if grep -q "^wayland: .*XDG_RUNTIME_DIR" "$work/sdl.log" 2>/dev/null; then
    pass "Q4_SDL_LOG keeps '$(grep -m1 XDG_RUNTIME_DIR "$work/sdl.log")'"
else
    fail "Q4_SDL_LOG: '$(cat "$work/sdl.log" 2>&1)'"
fi
# And to standard error when --verbose asks for it, q4's own line still last.
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u Q4_SDL_LOG DISPLAY=:59999 \
    "$q4" --window --verbose </dev/null >/dev/null 2>"$work/err.txt"
if grep -q "^wayland: .*XDG_RUNTIME_DIR" "$work/err.txt" && tail -1 "$work/err.txt" | grep -q "^q4: "; then
    pass "--verbose shows '$(grep -m1 XDG_RUNTIME_DIR "$work/err.txt")'"
else
    fail "--verbose: standard error '$(head -c 600 "$work/err.txt")'"
fi

# ---- 5. A beep with SDL's own choice of sound: no library noise on the terminal. -----
rm -rf "$work/rec"
rm -f q4-journal.txt q4-practice-journal.txt
env -u SDL_AUDIODRIVER "$q4" --window --record "$work/rec" --printer "$work/protocol.txt" \
    >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
if wait_until 10 has_window; then
    sleep 0.3
    xdotool key Return
    sleep 0.5
    # A variant that does not exist: the error panel beeps.
    xdotool type --delay 60 "999"
    xdotool key Return
    wait_until 5 bash -c "grep -q '^frame 0003' '$work/rec/events.txt'"
    sleep 0.5
    xdotool type --delay 60 "n"
    xdotool key Return
    if ended; then
        if [ $status = 0 ] && [ ! -s "$work/err.txt" ]; then
            pass "a beep with SDL's own sound driver: status 0, nothing on standard error"
        else
            fail "the beep run: status $status, standard error '$(head -c 600 "$work/err.txt")'"
        fi
    else
        fail "the beep run did not end"
    fi
else
    fail "no window for the beep test: $(cat "$work/err.txt")"
fi

# ---- 6. The X server ends mid-run: the run ends as a closed window does. -------------
rm -rf "$work/rec"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
xvfb=$!
read -r -t 10 -u "$fd" number
exec {fd}<&-
if [ -n "${number:-}" ]; then
    DISPLAY=:$number fresh_q4 --window --record "$work/rec" --printer "$work/protocol.txt" \
        >"$work/out.txt" 2>&1 &
    pid=$!
    if wait_until 10 bash -c "DISPLAY=:$number xdotool search --onlyvisible --class q4 >/dev/null 2>&1"; then
        kill "$xvfb"
        if ended; then
            if [ $status = 0 ] && grep -qx "end 0" "$work/rec/events.txt" && [ ! -s "$work/out.txt" ]; then
                pass "the X server ended mid-run: status 0, 'end 0' recorded, nothing printed"
            else
                fail "the X server ended mid-run: status $status, '$(cat "$work/out.txt")', last event '$(tail -1 "$work/rec/events.txt")'"
            fi
        else
            fail "the X server ended, but q4 did not"
            kill "$pid"
        fi
    else
        fail "no window on the display of its own: $(cat "$work/out.txt")"
    fi
else
    fail "no Xvfb of its own: $(cat "$work/xvfb.txt")"
fi
kill "$xvfb" 2>/dev/null

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all window checks passed"
