# The web page's test scripts share this (sourced, no test of its own): skips when a tool
# is missing, builds the page with scripts/web.sh into build-web/ (reused when up to
# date), copies it into $site under a fresh $work, and offers the helpers below.
# Expects $here (the scripts' folder), $source_dir and $q4 (the desktop program); $1 is
# what the skip message names.
export LC_ALL=C.UTF-8
for tool in emcmake chromium node python3; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs emscripten and chromium); $1 not tested"
        exit 0
    fi
done
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
. "$here/checks.sh"
web=${Q4_WEB_BUILD:-$source_dir/build-web}
if ! Q4_WEB_BUILD=$web bash "$source_dir/scripts/web.sh" -j"$(nproc)" >"$work/build.log" 2>&1; then
    tail -30 "$work/build.log"
    echo "FAIL: the web build failed"
    exit 1
fi
site=$work/site
mkdir -p "$site"
(cd "$web" && cp index.html q4*.* "$site/")
export Q4_PROFILE=$work/profile
driver() { node "$here/web_driver.js" "$@"; }
# The desktop's scripts and the page's (?time=) are given one calendar time, so that
# their protocols can be compared.
export SOURCE_DATE_EPOCH=1798200000
compare() { python3 "$here/web_compare.py" "$@"; }
encode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.stdin.read()))'; }
json() { python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$@"; }
# desktop NAME LINES...: q4 --script of the lines in an empty folder, recorded in
# $work/NAME, the protocol in $work/NAME.protocol.
desktop() {
    local name=$1
    shift
    mkdir -p "$work/$name.dir"
    : >"$work/$name.txt"
    [ $# -gt 0 ] && printf '%s\n' "$@" >"$work/$name.txt"
    (cd "$work/$name.dir" && "$q4" --script "$work/$name.txt" --record "$work/$name" \
        --printer "$work/$name.protocol" 2>/dev/null)
}
# url NAME: the page with the lines of $work/NAME.txt as its script.
url() { echo "file://$site/q4.html?time=$SOURCE_DATE_EPOCH&script=$(encode <"$work/$1.txt")"; }
# last_frame NAME: the number of the last frame the desktop recorded.
last_frame() { tail -2 "$work/$1/events.txt" | head -1 | cut -d' ' -f2; }
# serve FOLDER: a web server for FOLDER on a free port of this machine, in $port and
# $server (stopped at the end).
serve() {
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port" >"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 50); do
        python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/q4.html')" 2>/dev/null && break
        sleep 0.1
    done
}
