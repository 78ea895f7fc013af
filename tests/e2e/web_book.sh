#!/usr/bin/env bash
# The web page with a variant book, in headless Chromium from a web server on this
# machine: q-4-book.json beside the page is used and named on the variant prompt, as the
# desktop names it; ?book=NAME takes another file beside the page; a named book that is
# not there, or a bad one, stops the page with the desktop's reason and status 2.
#
# usage: web_book.sh Q4_BINARY Q4_TEACHER_BINARY
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
q4=$1
teacher=$2
. "$here/web_site.bash" "the web page's variant book"

"$teacher" book --seed 11 --out "$site/q-4-book.json" >/dev/null || fail "q4-teacher book failed"
cp "$site/q-4-book.json" "$site/other.json"
printf '{"book": 1}' >"$site/bad.json"
digest=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["book"]["digest"])' "$site/q-4-book.json")
serve "$site"
page="http://127.0.0.1:$port/q4.html"
script=$(printf '\n' | encode)

# The title's ENTER, then the variant prompt: the book beside the page, then ?book=.
if driver open "$page?script=$script" wait-ended dump "$work/beside.json" \
    && driver open "$page?book=other.json&script=$script" wait-ended dump "$work/named.json"; then
    for run in beside:q-4-book.json named:other.json; do
        name=${run%%:*} file=${run#*:}
        rows=$(json "$work/$name.json" '"\n".join(d["mirror"])')
        if grep -q "Книга вариантов: $file" <<<"$rows" && grep -q "её код $digest" <<<"$rows"; then
            pass "$name: the variant prompt names the book $file and its digest"
        else
            fail "$name: the variant prompt does not name $file: $rows"
        fi
    done
else
    fail "the runs with a book did not end in the page"
fi

# Books the page cannot use: it stops with the reason, as q4 does.
for run in "missing.json:there is no such file" "bad.json:the book's head" "../q4.html:there is no such file"; do
    file=${run%%:*} reason=${run#*:}
    if driver open "$page?book=$file&script=$script" wait-ended dump "$work/refused.json"; then
        status=$(json "$work/refused.json" 'd["status"]')
        message=$(json "$work/refused.json" 'd["message"]')
        if [ "$status" = 2 ] && grep -qF "q4: the variant book $file cannot be used: " <<<"$message" \
            && grep -qF "$reason" <<<"$message"; then
            pass "?book=$file: refused with the reason"
        else
            fail "?book=$file: status $status, message '$message'"
        fi
    else
        fail "?book=$file: the page did not end"
    fi
done

[ $failures = 0 ] || exit 1
