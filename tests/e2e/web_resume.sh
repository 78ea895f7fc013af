#!/usr/bin/env bash
# A run of the web page cut off by a reload in headless Chromium: the page asks before it
# is left in the middle of a run, the reloaded page offers to go on, and "y" puts the
# student back where he stopped; the run then ends as the desktop's `q4 --script` of the
# same lines does, with the same protocol, rebuilt in the page. A run reloaded again at
# its end offers nothing: its journal went with its verdict. The page is built by
# scripts/web.sh (the build of web_chromium.sh is reused when it is up to date).
#
# usage: web_resume.sh Q4_BINARY [Q4_TEACHER_BINARY]
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
q4=$(realpath "${1:?usage: web_resume.sh Q4_BINARY}")
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
. "$here/web_site.bash" "the web page's resume"

# The correct student's run of variant 7 with printing, cut after 150 lines (in the
# catalogue of case E), and the desktop's protocol of it.
"$(dirname "$q4")/q4_student_script" 7 --printing >"$work/all.txt"
head -n 150 "$work/all.txt" >"$work/first.txt"
{ echo y; tail -n +151 "$work/all.txt"; } >"$work/rest.txt"
(cd "$work" && "$q4" --script all.txt --printer desktop.txt >/dev/null 2>&1)

page="file://$site/q4.html"
# Every line typed is in the journal before the page is reloaded.
typed="(localStorage.getItem('q4-journal') || '').split('\\nL ').length - 1 === 150"
if driver open "$page" lines "$work/first.txt" wait-true "$typed" \
    reload "$page" wait-prompt "Продолжить прерванную проверку:" dump "$work/offer.json" \
    lines "$work/rest.txt" wait-ended dump "$work/end.json" \
    reload "$page" wait-prompt "Обучающая и контролирующая" dump "$work/after.json" \
    2>"$work/driver.err"; then
    if grep -q "^dialog beforeunload" "$work/driver.err"; then
        pass "the page asks before it is left in the middle of a run"
    else
        fail "no question before the page was left: $(cat "$work/driver.err")"
    fi
    pass "the 150 lines typed are in the journal in the page's storage"
    if json "$work/offer.json" "'\n'.join(d['mirror'])" | grep -q "вариант 7, 150 ответов?"; then
        pass "the reloaded page offers variant 7 with its 150 answers"
    else
        fail "the offer: $(json "$work/offer.json" "'|'.join(d['mirror'])")"
    fi
    status=$(json "$work/end.json" "d['status']")
    [ "$status" = 0 ] && pass "the resumed run ends with status 0" || fail "status $status"
    json "$work/end.json" "d['protocol']" >"$work/page.txt"
    printf '\n' >>"$work/desktop.txt"  # print() adds a line end
    # The page's run has the real calendar time (it is typed, not scripted): the time of
    # its head line is the one thing that may differ.
    for f in page desktop; do
        sed -E 's/^(    Начало работы: )[0-9-]+ [0-9:]+ UTC/\1(time)/' "$work/$f.txt" >"$work/$f.cmp"
    done
    if cmp -s "$work/page.cmp" "$work/desktop.cmp"; then
        pass "the page's protocol is the desktop's"
    else
        fail "the page's protocol differs from the desktop's: $(diff "$work/page.cmp" "$work/desktop.cmp" | head -5)"
    fi
    if json "$work/after.json" "'\n'.join(d['mirror'])" | grep -q "Продолжить"; then
        fail "a run that reached its conclusion is offered again"
    else
        pass "after the conclusion a reload starts a new run"
    fi
else
    fail "the driver failed: $(tail -3 "$work/driver.err")"
fi

[ $failures = 0 ] || exit 1
