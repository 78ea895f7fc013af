#!/usr/bin/env bash
# How fast the web page starts (a benchmark: no figure is a pass or a fail). Builds the
# page (scripts/web.sh), then in headless Chromium, each load with a fresh profile and no
# cache: the time from navigation to the first complete screen (the title) on this
# machine, and on an emulated fast-3G line (563 ms round trip, 1.44 Mbit/s) from a server
# that compresses and from one that does not; the bytes transferred; and, with
# --asyncify, the share of the program that Asyncify's stack unwinding takes (a second
# build without it, which cannot wait for keys and serves only to be measured).
#
# usage: bench/web/page_load.sh [--asyncify] [LOADS]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
asyncify=
[ "${1:-}" = --asyncify ] && { asyncify=1; shift; }
loads=${1:-5}
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

web=${Q4_WEB_BUILD:-$root/build-web}
Q4_WEB_BUILD=$web bash "$root/scripts/web.sh" -j4 >/dev/null
mkdir -p "$work/site"
(cd "$web" && cp index.html q4* "$work/site/")
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
plain=$(free_port)
python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$plain" >/dev/null 2>&1 &
pids+=($!)
packed=$(free_port)
python3 "$here/compressing_server.py" "$work/site" "$packed" &
pids+=($!)
sleep 1

driver() { Q4_PROFILE=$(mktemp -d -p "$work") node "$root/tests/e2e/web_driver.js" "$@"; }
first_screen="document.body.dataset.q4FirstScreenMs"
bytes="performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource')).reduce((n, e) => n + e.transferSize, 0)"
# measure LABEL PORT [network steps...]: the median of $loads loads, and the bytes.
measure() {
    local label=$1 port=$2
    shift 2
    local times=() sent=0
    for _ in $(seq "$loads"); do
        out=$(driver "$@" open "http://127.0.0.1:$port/q4.html" wait "$first_screen" \
            eval "$first_screen" eval "$bytes")
        times+=("$(sed -n 1p <<<"$out" | tr -d '"')")
        sent=$(sed -n 2p <<<"$out")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (loads + 1) / 2 ))p")
    printf '%-40s %6s ms (of %s loads: %s)  %s KB transferred\n' "$label" "$median" "$loads" \
        "${times[*]}" "$((sent / 1024))"
}
measure "this machine, no compression" "$plain"
measure "this machine, gzip" "$packed"
measure "fast 3G, no compression" "$plain" network 563 1440
measure "fast 3G, gzip" "$packed" network 563 1440

size() { stat -c %s "$1"; }
files=$(cd "$work/site" && ls index.html q4.html q4-page.js q4-mirror.js q4-layout.css q4.js)
total=0 zipped=0
for f in $files; do
    total=$((total + $(size "$work/site/$f")))
    zipped=$((zipped + $(gzip -9 -c "$work/site/$f" | wc -c)))
done
echo "the page's files: $((total / 1024)) KB, $((zipped / 1024)) KB with gzip -9"

if [ -n "$asyncify" ]; then
    bare=$work/no-asyncify
    # Configured once with the option, then built as every web build is (the option stays).
    emcmake cmake -S "$root" -B "$bare" -DQ4_WEB_ASYNCIFY=OFF >/dev/null
    Q4_WEB_BUILD=$bare bash "$root/scripts/web.sh" -j4 >/dev/null
    with=$(size "$web/q4.js") without=$(size "$bare/q4.js")
    echo "q4.js with Asyncify $((with / 1024)) KB, without $((without / 1024)) KB:" \
        "Asyncify is $(( (with - without) * 100 / with )) % of it"
fi
