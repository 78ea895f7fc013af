#!/bin/bash
# q4 --record and --script used carelessly or with ill will: a folder of someone's notes,
# a script that cannot be read after a good recording, two recordings into one folder at
# once, an option given twice, a script of one endless line. Nothing of anyone's may be
# lost, and every refusal says why with status 2.
#
# usage: record_folder.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: record_folder.sh Q4_BINARY}")
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"
cd "$work"

# Every file below a folder with a checksum of its bytes, to see that nothing changed.
contents() { (cd "$1" && find . -print0 | sort -z | xargs -0 -r sh -c \
    'for f; do [ -f "$f" ] && echo "$f $(md5sum <"$f")" || echo "$f"; done' sh); }
# run NAME ARGS...: q4 with the arguments, its status in $status and its stderr in NAME.err.
run() {
    local name=$1
    shift
    "$q4" "$@" --printer "$work/protocol.txt" </dev/null >"$name.out" 2>"$name.err"
    status=$?
}
expect_refusal() {  # WHAT WANTED_MESSAGE_PART
    if [ "$status" = 2 ] && grep -qF -- "$2" "$run.err"; then
        pass "$1: refused with 2, '$(head -1 "$run.err")'"
    else
        fail "$1: status $status, stderr '$(cat "$run.err")'"
    fi
}

printf '%s\n' "" "n" >quit.txt

# ---- A folder of notes with names like frames: refused, and left as it was. ----------
mkdir notes
echo "the year's plan" >notes/2024.txt
echo "not a frame" >notes/1234.png
echo "a list" >notes/todo.txt
before=$(contents notes)
run=notes
run notes --script quit.txt --record notes
expect_refusal "a folder of notes" "notes/"
[ "$(contents notes)" = "$before" ] && pass "the notes are untouched" ||
    fail "the notes changed: $(ls notes)"

# ---- A script that cannot be read leaves an earlier recording as it was. -------------
run=good
run good --script quit.txt --record rec
[ "$status" = 0 ] && [ -f rec/0001.txt ] || fail "the first recording: status $status"
before=$(contents rec)
for bad in missing.txt "$work"; do
    run=bad
    run bad --script "$bad" --record rec
    expect_refusal "--script $bad" "cannot read the script"
    [ "$(contents rec)" = "$before" ] && pass "--script $bad: the earlier recording is intact" ||
        fail "--script $bad: the earlier recording changed"
done

# A front end that cannot start (no terminal here) leaves it as it was too.
run=noterm
run noterm --terminal --record rec
if [ "$status" = 101 ] && [ "$(contents rec)" = "$before" ]; then
    pass "--terminal without a terminal: 101, the earlier recording is intact"
else
    fail "--terminal without a terminal: status $status, '$(cat noterm.err)'," \
        "$(ls rec | wc -l) files"
fi

# ---- Two recordings into one folder at once: the second is refused. ------------------
mkfifo lines
exec 3<>lines  # a writer that stays, so that the first run waits for its lines
"$q4" --script lines --record shared --printer "$work/p1.txt" 2>first.err 3>&- &
first=$!
for ((i = 0; i < 100; i++)); do
    grep -q "^frame 0001" shared/events.txt 2>/dev/null && break
    sleep 0.1
done
run=second
run second --script quit.txt --record shared
expect_refusal "a second recording into a folder in use" "is being recorded into by another q4"
printf '%s\n' "" "n" >&3
exec 3>&-
wait "$first"
first_status=$?
if [ $first_status = 0 ] && [ "$(head -n 1 shared/events.txt)" = "frame 0001 text" ] &&
    grep -qx "end 0" shared/events.txt && ! grep -qaP '\x00' shared/events.txt; then
    pass "the first recording is whole: $(tr '\n' '|' <shared/events.txt)"
else
    fail "the first recording: status $first_status, events '$(tr '\n' '|' <shared/events.txt)'"
fi

# ---- An option given twice: refused before anything is made. ---------------------------
run=twice
run twice --script quit.txt --record a --record b
expect_refusal "--record given twice" "--record is given more than once"
[ ! -e a ] && [ ! -e b ] && pass "--record given twice: no folder made" ||
    fail "--record given twice: a folder was made"

# ---- A script of one endless line is read in the same memory, and only to its bound. ---
# 400 MB of a single line through a pipe, with 200 MB of address space: no script, said
# once its first MiB is read. (Under the address sanitizer the limit cannot be set: its
# shadow memory alone is larger.)
if ldd "$q4" 2>/dev/null | grep -q libasan; then
    pass "SKIPPED the endless line: a sanitizer build cannot run under ulimit -v"
else
    (ulimit -v 200000 && head -c 400000000 /dev/zero | "$q4" --script /dev/stdin \
        --printer "$work/p3.txt" 2>long.err)
    status=$?
    if [ $status = 2 ] &&
        grep -qx "q4: --script /dev/stdin: line 1 is longer than 1 MiB: not a script" long.err; then
        pass "a 400 MB line in 200 MB of memory: not a script (2) after its first MiB"
    else
        fail "a 400 MB line in 200 MB of memory: status $status, '$(head -c 300 long.err)'"
    fi
fi

[ $failures = 0 ] && echo "all record folder checks passed" || exit 1
