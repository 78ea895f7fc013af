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
teacher=$2
export LC_ALL=C.UTF-8

for tool in emcmake chromium node python3; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed; the web page's variant book is not tested"
        exit 0
    fi
done

work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"

web=${Q4_WEB_BUILD:-$source_dir/build-web}
if ! Q4_WEB_BUILD=$web bash "$source_dir/scripts/web.sh" -j"$(nproc)" >"$work/build.log" 2>&1; then
    tail -30 "$work/build.log"
    echo "FAIL: the web build failed"
    exit 1
fi
site=$work/site
mkdir -p "$site"
cp "$web/q4.html" "$web/q4-page.js" "$web/q4.js" "$site/"
"$teacher" book --seed 11 --out "$site/q-4-book.json" >/dev/null || fail "q4-teacher book failed"
cp "$site/q-4-book.json" "$site/other.json"
printf '{"book": 1}' >"$site/bad.json"
digest=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["book"]["digest"])' "$site/q-4-book.json")
export Q4_PROFILE=$work/profile
driver() { node "$here/web_driver.js" "$@"; }
json() { python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$@"; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/q4.html')" 2>/dev/null && break
    sleep 0.1
done
page="http://127.0.0.1:$port/q4.html"
script=$(python3 -c 'import urllib.parse; print(urllib.parse.quote("\n"))')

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
