#!/usr/bin/env bash
# The practice mode of the web page in headless Chromium: ?practice=1 says so in the
# page's title and on the title screen, and its protocol starts with the practice head;
# without it the page keeps its own title. The page is built by scripts/web.sh (the
# build of web_chromium.sh is reused when it is up to date).
#
# usage: web_practice.sh Q4_BINARY [Q4_TEACHER_BINARY]
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
. "$here/web_site.bash" "the web page's practice mode"

# Title, variant 1, printing on and its ENTER, then "n" at the first body offer.
script=$(python3 -c 'import urllib.parse; print(urllib.parse.quote("\n1\ny\n\nn\n"))')
if driver open "file://$site/q4.html?practice=1" wait-prompt "Тренировка" \
    eval "document.title" >"$work/titles.txt" \
    && driver open "file://$site/q4.html?practice=1&script=$script" wait-ended \
        dump "$work/practice.json" \
    && driver open "file://$site/q4.html" wait-prompt "Обучающая и контролирующая" \
        eval "document.title" >>"$work/titles.txt"; then
    if [ "$(sed -n 1p "$work/titles.txt")" = '"Q - 4: Тренировка"' ]; then
        pass "?practice=1: the page's title says so"
    else
        fail "?practice=1: the page's title is $(sed -n 1p "$work/titles.txt")"
    fi
    if [ "$(sed -n 2p "$work/titles.txt")" != '"Q - 4: Тренировка"' ]; then
        pass "without it the page keeps its own title"
    else
        fail "a page without ?practice=1 has the practice title"
    fi
    head=$(json "$work/practice.json" "d['protocol'].split(chr(10))[0]")
    if [ "$head" = "    Тренировка: ошибки названы и исправлены по ходу, код выполнения не выдается." ]; then
        pass "the protocol of a practice run starts with its head"
    else
        fail "the protocol starts with '$head'"
    fi
else
    fail "the driver failed"
fi

[ $failures = 0 ] || exit 1
