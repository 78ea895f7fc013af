#!/bin/bash
# q4 --terminal ended by SIGTERM or SIGHUP at the printer panel: the run ends as a closed
# window does, the block that waited for the printer is named and the status is 74; the
# terminal was given back at once. Elsewhere the status is 128 + the signal. A pseudo
# terminal stands in for the terminal; q4-protocol.txt is a folder, so the printer is not
# on line.
#
# usage: terminal_end_signal.sh Q4_BINARY [Q4_TEACHER_BINARY]
set -u
q4=$(realpath "${1:?usage: terminal_end_signal.sh Q4_BINARY}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$(realpath "$0")")
. "$here/checks.sh"
mkdir "$work/q4-protocol.txt"

# ended SIGNAL LINES...: prints q4's status, then what it wrote after its last picture.
ended() {
    python3 - "$here" "$q4" "$work" "$@" <<'PY'
import signal, sys

sys.path.insert(0, sys.argv[1])
from fake_terminal import FakeTerminal

term = FakeTerminal(sys.argv[2], sys.argv[3], 30, 100, 0, 0)
term.answer(b"\x1b[?62c")
term.type_until(lambda out: False, lines=sys.argv[5:])
term.process.send_signal(getattr(signal, sys.argv[4]))
term.read_until_quiet(quiet=0.5)
print(term.end())
sys.stdout.flush()
sys.stdout.buffer.write(term.out[term.out.rfind(b"\x1b[?1049l"):])
PY
}

for sig in SIGTERM SIGHUP; do
    out=$(ended $sig "" 7 y "")
    status=$(head -1 <<<"$out")
    if [ "$status" != 74 ]; then
        fail "$sig at the printer panel: status $status, expected 74"
    elif ! grep -q 'q4: the protocol misses the block "Вариант  7.": the printer is not on line' <<<"$out"; then
        fail "$sig at the printer panel: the block is not named: $(tail -c 300 <<<"$out")"
    else
        pass "$sig at the printer panel: 74, the block named"
    fi
done

out=$(ended SIGTERM "")
status=$(head -1 <<<"$out")
[ "$status" = 143 ] && grep -q "q4: ended by SIGTERM" <<<"$out" &&
    pass "SIGTERM at the variant question: 143" ||
    fail "SIGTERM at the variant question: status $status, $(tail -c 200 <<<"$out")"

[ $failures = 0 ] && echo "all end signal checks passed" || exit 1
