#!/bin/bash
# q4 --terminal in a real terminal: tmux runs it in a pane, send-keys types, capture-pane
# reads the screen. Checks what the student sees and types, and that the terminal is
# given back (screen, cursor, wrap mode, colours, stty settings) on every way out.
#
# usage: terminal_tmux.sh Q4_BINARY [Q4_TEACHER_BINARY]

# ---- What the dialogue shows; adjust here when the screens change. -------------------
TITLE_TEXT='Обучающая и контролирующая программа'  # a text of the first screen
# What the first ENTER leads to: "exit" while the title is the whole dialogue, "prompt"
# once the variant prompt follows it.
AFTER_TITLE=prompt
PROMPT_TEXT='Введите номер варианта:'                   # a text of the variant prompt
VARIANT_HELP_TEXT='Помощь при вводе номера варианта.'   # of the help that "ы" opens
# Lines that lead through the run; SIGNAL_FRAMES are the screens (frame numbers of the
# recording, graphics ones among them) at which q4 is ended by a signal.
RUN_LINES=("" "7" "" "y" "y" "y" "" "" "" "" "" "" "y" "" "" "1" "")
SIGNAL_FRAMES=(1 2 3 4 12 14 15 16)
# ---------------------------------------------------------------------------------------

set -u
q4=$(realpath "${1:?usage: terminal_tmux.sh Q4_BINARY}")
export LC_ALL=C.UTF-8
if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is not installed (the CI set-up installs the Debian package tmux)"
    exit 1
fi

work=$(mktemp -d)
sock=$work/tmux.sock
failures=0
t() { tmux -u -S "$sock" "$@" 2>/dev/null; }
cleanup() {
    t kill-server
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "---- pane:"
    t capture-pane -p -t q4 2>/dev/null
    echo "----"
    failures=$((failures + 1))
}
# Runs a check, counting a failure against the current step too.
step_failures=0
check() {
    local message=$1
    shift
    if ! "$@"; then
        fail "$message"
        step_failures=$((step_failures + 1))
    fi
}
pass() { echo "ok: $*"; }

# The pane runs this: it notes the terminal settings, runs q4, notes its status and the
# settings again, and stays open so that the screen after the end can be read.
cat >"$work/run.sh" <<'SCRIPT'
#!/bin/bash
cd "$(dirname "$0")"
trap 'true' INT  # Ctrl+C is meant for q4; this shell goes on to note the status
stty -g >stty.before
echo BEFORE-Q4
sh -c 'echo $$ >pid; exec "$@"' sh "$@"
echo $? >status.tmp && mv status.tmp status
stty -g >stty.after
echo "EXIT=$(cat status)"
exec sleep 600
SCRIPT
chmod +x "$work/run.sh"

# The same with job control, as in an interactive shell: q4 runs as a job of its own in
# the foreground; when it stops, the shell notes the settings and the status, waits for
# the file "go" and continues it with fg.
cat >"$work/run_job.sh" <<'SCRIPT'
#!/bin/bash
cd "$(dirname "$0")"
set -m
trap 'true' INT
stty -g >stty.before
echo BEFORE-Q4
sh -c 'echo $$ >pid; exec "$@"' sh "$@"
echo $? >stop_status
stty -g >stty.stopped
while [ ! -f go ]; do sleep 0.1; done
fg
echo $? >status.tmp && mv status.tmp status
stty -g >stty.after
echo "EXIT=$(cat status)"
exec sleep 600
SCRIPT
chmod +x "$work/run_job.sh"

# Starts q4 with the arguments in a fresh cols x rows pane (RUNNER: the pane's script).
RUNNER=run.sh
start() {
    local cols=$1 rows=$2
    shift 2
    t kill-server
    # A server still going down keeps its socket a moment; a new session must not go to it.
    for ((i = 0; i < 50; i++)); do t has-session 2>/dev/null || break; sleep 0.1; done
    rm -f "$work/status" "$work/pid" "$work/stty.before" "$work/stty.after" \
        "$work/stop_status" "$work/stty.stopped" "$work/go"
    # Each start is a run of its own, in the work folder: the journal of a run an earlier
    # start cut off would be offered first.
    rm -f "$work/q4-journal.txt" "$work/q4-practice-journal.txt"
    t new-session -d -s q4 -c "$work" -x "$cols" -y "$rows" "$work/$RUNNER" "$@" ||
        { sleep 0.5; t new-session -d -s q4 -c "$work" -x "$cols" -y "$rows" "$work/$RUNNER" "$@"; }
}

# wait_until SECONDS COMMAND...: true as soon as the command succeeds.
wait_until() {
    local tenths=$(($1 * 10))
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
pane_has() { t capture-pane -p -t q4 | grep -qF -- "$1"; }
ended() { [ -f "$work/status" ]; }
flag() { t display -p -t q4 "#{$1}"; }
cursor_line() { t capture-pane -p -t q4 -S "$(flag cursor_y)" -E "$(flag cursor_y)"; }
# The text just left of the cursor, n characters.
left_of_cursor() {
    local line x
    line=$(cursor_line)
    x=$(flag cursor_x)
    echo "${line:$((x - $2)):$2}"
}

# After q4 has ended: its status, and the terminal exactly as before.
check_restored() {
    local what=$1 want_status=$2
    step_failures=0
    if ! wait_until 5 ended; then
        fail "$what: q4 did not end"
        return
    fi
    local status
    status=$(cat "$work/status")
    check "$what: exit status $status, expected $want_status" test "$status" = "$want_status"
    check "$what: the shell did not go on" wait_until 3 pane_has "EXIT="
    check "$what: still on the alternate screen" test "$(flag alternate_on)" = 0
    check "$what: cursor left hidden" test "$(flag cursor_flag)" = 1
    check "$what: line wrap left off" test "$(flag wrap_flag)" = 1
    check "$what: the screen from before the program is not back" pane_has BEFORE-Q4
    check "$what: stty settings differ: $(cat "$work/stty.before") / $(cat "$work/stty.after")" \
        cmp -s "$work/stty.before" "$work/stty.after"
    # The shell's own line after the end carries no colour left over from q4.
    check "$what: colours left set" no_colour_on_exit_line
    [ $step_failures = 0 ] && pass "$what: exit status $status, terminal restored"
}
no_colour_on_exit_line() {
    ! t capture-pane -p -e -t q4 | grep -F "EXIT=" | grep -q $'\e\\[[0-9;]*[1-9][0-9;]*m'
}

# ---- 1. The ordinary way: title, typing in Latin and Cyrillic, the end. --------------
start 80 25 "$q4" --terminal --record "$work/rec" --printer "$work/protocol.txt"
if wait_until 5 pane_has "$TITLE_TEXT"; then
    pass "title shown"
    [ "$(flag alternate_on)" = 1 ] || fail "not on the alternate screen"
    [ "$(flag cursor_flag)" = 1 ] || fail "no cursor where the line is typed"
    t send-keys -t q4 -l "ab"
    t send-keys -t q4 BSpace
    t send-keys -t q4 -l "ыЖ"
    if wait_until 3 test "$(left_of_cursor x 3)" = "aыЖ"; then
        pass "typed text appears at the cursor, Backspace corrects, Cyrillic arrives as such"
    else
        fail "typed 'ab', Backspace, 'ыЖ': left of the cursor is '$(left_of_cursor x 3)'"
    fi
    # Arrow and function keys are no characters.
    t send-keys -t q4 Left Up F5 Escape Tab
    sleep 0.3
    [ "$(left_of_cursor x 3)" = "aыЖ" ] || fail "control keys changed the line: '$(left_of_cursor x 3)'"
    t send-keys -t q4 Enter
    if [ "$AFTER_TITLE" = prompt ]; then
        wait_until 5 pane_has "$PROMPT_TEXT" || fail "no variant prompt after the title"
        t send-keys -t q4 -l "ы"
        t send-keys -t q4 Enter
        wait_until 5 pane_has "$VARIANT_HELP_TEXT" || fail "'ы' did not open the variant help"
        t send-keys -t q4 Enter
        wait_until 5 pane_has "$PROMPT_TEXT" || fail "no variant prompt after the help"
        t send-keys -t q4 -l "n"
        t send-keys -t q4 Enter
    fi
    check_restored "ordinary end" 0
    if grep -qx "input aыЖ" "$work/rec/events.txt" && grep -qx "end 0" "$work/rec/events.txt"; then
        pass "the session was recorded: the typed line and the end"
    else
        fail "the record of the session: $(cat "$work/rec/events.txt" 2>/dev/null)"
    fi
else
    fail "no title within 5 s"
fi

# ---- 2. Killed: the terminal comes back all the same. -------------------------------
for sig in TERM HUP INT SEGV; do
    start 80 25 "$q4" --terminal
    if ! wait_until 10 pane_has "$TITLE_TEXT"; then
        fail "SIG$sig: no title"
        continue
    fi
    case $sig in
        INT) t send-keys -t q4 C-c; want=130 ;;  # Ctrl+C as the student would
        TERM) kill -TERM "$(cat "$work/pid")"; want=143 ;;
        HUP) kill -HUP "$(cat "$work/pid")"; want=129 ;;
        SEGV) kill -SEGV "$(cat "$work/pid")"; want=139 ;;
    esac
    check_restored "SIG$sig" "$want"
done

# ---- 2b. Ended by a signal at every kind of screen, the pictures included. ---------
frame_reached() { grep -q "^frame $(printf %04d "$1") " "$work/rec/events.txt" 2>/dev/null; }
# Starts a recorded run and types the run's lines up to frame $1; false when it does not
# get there. Sets kind to the frame's kind (text or graphics).
run_to_frame() {
    local frame=$1 cols=${2:-80} rows=${3:-25} n line
    rm -rf "$work/rec"
    start "$cols" "$rows" "$q4" --terminal --record "$work/rec" --printer "$work/protocol.txt"
    for ((n = 1; n < frame; n++)); do
        wait_until 10 frame_reached "$n" || return 1
        line=${RUN_LINES[$((n - 1))]}
        [ -n "$line" ] && t send-keys -t q4 -l "$line"
        t send-keys -t q4 Enter
    done
    wait_until 10 frame_reached "$frame" || return 1
    kind=$(grep "^frame $(printf %04d "$frame") " "$work/rec/events.txt" | cut -d' ' -f3)
}
for frame in "${SIGNAL_FRAMES[@]}"; do
    for sig in TERM HUP INT; do
        if ! run_to_frame "$frame"; then
            fail "SIG$sig at frame $frame: the run did not get there"
            t send-keys -t q4 C-c
            continue
        fi
        case $sig in
            INT) t send-keys -t q4 C-c; want=130 ;;
            TERM) kill -TERM "$(cat "$work/pid")"; want=143 ;;
            HUP) kill -HUP "$(cat "$work/pid")"; want=129 ;;
        esac
        check_restored "SIG$sig at frame $frame ($kind)" "$want"
    done
done

# ---- 2c. Stopped from outside and continued: the terminal is given back while q4 is
# stopped and taken again, everything redrawn, when it goes on (a text screen and a
# picture).
stopped_at() { [ -f "$work/stop_status" ]; }
on_alternate() { [ "$(flag alternate_on)" = 1 ]; }
screen_back() { t capture-pane -p -t q4 | cmp -s - "$work/before_stop.txt"; }
typed_ab() { [ "$(left_of_cursor x 2)" = ab ]; }
RUNNER=run_job.sh
for frame in 1 12; do
    if ! run_to_frame "$frame"; then
        fail "SIGTSTP at frame $frame: the run did not get there"
        t send-keys -t q4 C-c
        touch "$work/go"
        continue
    fi
    what="SIGTSTP at frame $frame ($kind)"
    t capture-pane -p -t q4 >"$work/before_stop.txt"
    step_failures=0
    kill -TSTP "$(cat "$work/pid")"
    if ! wait_until 5 stopped_at; then
        fail "$what: q4 did not stop"
        touch "$work/go"
        continue
    fi
    check "$what: stopped with status $(cat "$work/stop_status"), expected 148" \
        test "$(cat "$work/stop_status")" = 148
    check "$what: still on the alternate screen while stopped" test "$(flag alternate_on)" = 0
    check "$what: cursor hidden while stopped" test "$(flag cursor_flag)" = 1
    check "$what: line wrap off while stopped" test "$(flag wrap_flag)" = 1
    settings="$(cat "$work/stty.before") / $(cat "$work/stty.stopped")"
    check "$what: stty settings while stopped differ: $settings" \
        cmp -s "$work/stty.before" "$work/stty.stopped"
    touch "$work/go"
    check "$what: not back on the alternate screen after fg" wait_until 5 on_alternate
    check "$what: the screen was not drawn again after fg" wait_until 5 screen_back
    check "$what: the terminal is not raw again after fg" \
        test "$(stty -F "$(flag pane_tty)" -g)" != "$(cat "$work/stty.before")"
    if [ "$kind" = text ]; then
        t send-keys -t q4 -l "ab"
        check "$what: 'ab' typed after fg is not at the cursor" wait_until 3 typed_ab
    fi
    [ $step_failures = 0 ] && pass "$what: terminal given back, taken again and redrawn"
    t send-keys -t q4 C-c
    check_restored "$what, then Ctrl+C" 130
done
RUNNER=run.sh

# ---- 3. Input that is no terminal: refused before the terminal is taken over. --------
for input in "printf 'ab' |" "</dev/null"; do
    case $input in
        \<*) start 80 25 sh -c "\"$q4\" --terminal $input" ;;
        *) start 80 25 sh -c "$input \"$q4\" --terminal" ;;
    esac
    check_restored "input $input" 101
    if pane_has "q4: the standard input is not a terminal"; then
        pass "input $input: refused with a message"
    else
        fail "input $input: no message that the input is not a terminal"
    fi
done

# ---- 4. A small terminal: a request to enlarge it, and on when it is large enough. ---
start 70 20 "$q4" --terminal
if wait_until 5 pane_has "80x25"; then
    pass "enlarge request in a 70x20 pane: $(t capture-pane -p -t q4 | head -1)"
    pane_has "$TITLE_TEXT" && fail "the screen is shown although it does not fit"
    t resize-window -t q4 -x 80 -y 25
    if wait_until 5 pane_has "$TITLE_TEXT"; then
        pass "screen shown after enlarging to 80x25"
        pane_has "80x25" && fail "the enlarge request stayed"
    else
        fail "no screen after enlarging to 80x25"
    fi
    t send-keys -t q4 C-c
    check_restored "after resizing" 130
else
    fail "no enlarge request in a 70x20 pane"
fi

# ---- 5. A large terminal: the screen in its middle, the same as in 80x25. ------------
start 80 25 "$q4" --terminal
wait_until 5 pane_has "$TITLE_TEXT" || fail "no title in 80x25"
t capture-pane -p -t q4 >"$work/small.txt"
t resize-window -t q4 -x 100 -y 31
sleep 0.5
# Rows 4..28, columns 11..90 (counted in characters: cut would count bytes).
t capture-pane -p -t q4 | sed -n '4,28p' | while IFS= read -r line; do
    echo "${line:10:80}"
done >"$work/large.txt"
if diff <(sed 's/ *$//' "$work/small.txt") <(sed 's/ *$//' "$work/large.txt") >/dev/null; then
    pass "redrawn centred after growing to 100x31"
else
    fail "the 100x31 screen is not the 80x25 one moved to its middle"
    diff "$work/small.txt" "$work/large.txt" | head -10
fi
t send-keys -t q4 C-c
check_restored "after growing" 130

# ---- 5b. Pictures without pixel graphics (tmux has none here): drawn with the whole of a
# large terminal, their letters as letters (catalogue page 1 at frame PICTURE_FRAME).
PICTURE_FRAME=15
PICTURE_TEXTS=('Р Е А К Ц И И' 'Н Е Т' 'Помощь: s Enter' 'Отметить: y Enter' 'Выход: n Enter')
for size in 80x25 200x60; do
    cols=${size%x*}
    rows=${size#*x}
    if ! run_to_frame "$PICTURE_FRAME" "$cols" "$rows" || [ "$kind" != graphics ]; then
        fail "$size: the run did not get to the catalogue page"
    else
        step_failures=0
        for text in "${PICTURE_TEXTS[@]}"; do
            check "$size: '$text' is not on the catalogue page" wait_until 3 pane_has "$text"
        done
        # The picture's widest line (its frame), in characters.
        widest=$(t capture-pane -p -t q4 | while IFS= read -r line; do
            line=${line%"${line##*[! ]}"}
            line=${line#"${line%%[! ]*}"}
            echo "${#line}"
        done | sort -n | tail -1)
        want=$((cols * 25 <= rows * 80 ? cols : rows * 80 / 25))
        check "$size: the picture is $widest columns wide, not $want" test "$widest" -ge $((want - 1))
        [ $step_failures = 0 ] && pass "$size: the catalogue page $widest columns wide, its texts as letters"
    fi
    t send-keys -t q4 C-c
    check_restored "$size picture, then Ctrl+C" 130
done

# ---- 6. Chosen by default where there is no display. ---------------------------------
start 80 25 env -u DISPLAY -u WAYLAND_DISPLAY "$q4"
wait_until 5 pane_has "$TITLE_TEXT" && pass "terminal chosen without a display" ||
    fail "no title when started without --terminal and without a display"
t send-keys -t q4 C-c
check_restored "default choice" 130

# ---- 7. No terminal to take: status 101 and why. -------------------------------------
"$q4" --terminal </dev/null >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ $status = 101 ] && grep -q "not a terminal" "$work/err.txt"; then
    pass "no terminal: status 101, '$(cat "$work/err.txt")'"
else
    fail "no terminal: status $status, stderr '$(cat "$work/err.txt")'"
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all terminal checks passed"
