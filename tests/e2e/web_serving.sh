#!/usr/bin/env bash
# The web page as it is served and printed, in headless Chromium: a run started with the
# network cut after one visit; the browsers without JavaScript or WebAssembly and the
# folders missing a file, each shown only its message; a group file the program cannot
# read, said in the page; the protocol kept after "no" to printing, printed to PDF with
# its title, name line and page numbers and no block split, and Ctrl+P printing it.
#
# usage: web_serving.sh Q4_BINARY [Q4_TEACHER_BINARY]
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
q4=$(realpath "${1:?usage: web_serving.sh Q4_BINARY [Q4_TEACHER_BINARY]}")
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
. "$here/web_site.bash" "the served and printed web page"
if ! command -v pdftotext >/dev/null; then
    echo "SKIP: pdftotext (poppler-utils) is not installed; the served and printed page not tested"
    exit 0
fi

script_of() { printf '%s\n' "$@" | encode; }

# ---- 1. Offline: one visit over http, then the server is gone; the page and a run
# start as before. -----------------------------------------------------------------------
serve "$site"
served="http://127.0.0.1:$port/q4.html"
ready="navigator.serviceWorker.ready.then((r) => !!r.active)"
desktop bodies "" 7 ""
if driver open "$served" wait-prompt "Обучающая и контролирующая" wait "$ready" >/dev/null 2>&1; then
    kill "$server"
    wait "$server" 2>/dev/null
    server=
    if driver open "$served?script=$(script_of "" 7 "")" wait-ended dump "$work/offline.json" >/dev/null 2>&1 &&
        [ "$(json "$work/offline.json" 'd["events"]')" = "$(cat "$work/bodies/events.txt")" ]; then
        pass "offline: with the server gone the page and its run start from the kept files"
    else
        fail "offline: the run without the server: $(json "$work/offline.json" 'd["state"], d["visible"][:200]' 2>&1)"
    fi
else
    fail "offline: the service worker did not start"
fi

# ---- 2. Only the message: no JavaScript, no WebAssembly, a file missing. ------------
no_js="Для работы программы «Q - 4» нужен браузер с включённым JavaScript."
if driver no-script open "file://$site/q4.html" dump "$work/nojs.json" >/dev/null 2>&1 &&
    [ "$(json "$work/nojs.json" 'd["visible"]')" = "$no_js" ]; then
    pass "no JavaScript: only the message"
else
    fail "no JavaScript: the page shows '$(json "$work/nojs.json" 'd["visible"]' 2>&1)'"
fi
if Q4_CHROMIUM_FLAGS="--js-flags=--jitless" driver open "file://$site/q4.html" wait-ended 10 \
    dump "$work/nowasm.json" >/dev/null 2>&1 &&
    [ "$(json "$work/nowasm.json" 'd["visible"]')" = "$(json "$work/nowasm.json" 'd["noWasmText"].strip()')" ]; then
    pass "no WebAssembly: only the message"
else
    fail "no WebAssembly: the page shows '$(json "$work/nowasm.json" 'd["visible"]' 2>&1)'"
fi
for missing in q4-page.js q4-mirror.js q4.js; do
    rm -rf "$work/part"
    cp -r "$site" "$work/part"
    rm "$work/part/$missing"
    if driver open "file://$work/part/q4.html" wait-ended 20 dump "$work/part.json" >/dev/null 2>&1 &&
        [ "$(json "$work/part.json" 'd["state"]')" = failed ] &&
        json "$work/part.json" 'd["visible"]' | grep -qF "$missing" &&
        ! json "$work/part.json" 'd["visible"]' | grep -q "Загрузка"; then
        pass "without $missing: the page names it"
    else
        fail "without $missing: $(json "$work/part.json" 'd["state"], d["visible"]' 2>&1)"
    fi
done

# ---- 3. A group file the program cannot read: said in the page, the run goes on
# without groups. ------------------------------------------------------------------------
mkdir -p "$work/served"
cp "$site"/* "$work/served/"
printf '<html><body>404 Not Found</body></html>\n' >"$work/served/q-4.dat"
serve "$work/served"
if driver open "http://127.0.0.1:$port/q4.html?script=$(script_of "" 7 "")" wait-ended \
    dump "$work/badgroup.json" >/dev/null 2>&1 &&
    [ "$(json "$work/badgroup.json" 'd["events"]')" = "$(cat "$work/bodies/events.txt")" ] &&
    json "$work/badgroup.json" 'd["note"]' | grep -q "Файл групп q-4.dat на сервере есть, но программа не может его прочитать"; then
    pass "unreadable group file: the page says so ($(json "$work/badgroup.json" 'd["groupFault"]')), the run asks no group"
else
    fail "unreadable group file: $(json "$work/badgroup.json" 'd["note"], d["groupFault"]' 2>&1)"
fi

# ---- 4. The protocol: kept after "no"; printed as a document of its own. -------------
desktop no "" 7 "" n
if driver open "file://$site/q4.html?script=$(script_of "" 7 "" n)" wait-ended dump "$work/no.json" >/dev/null 2>&1 &&
    json "$work/no.json" 'd["protocol"]' | grep -q "^    Вариант  7\.$" &&
    [ "$(json "$work/no.json" 'd["events"]')" = "$(cat "$work/no/events.txt")" ]; then
    pass "printing answered no: the run as on the desktop, the protocol kept in the page"
else
    fail "printing answered no: $(json "$work/no.json" 'd["protocol"], d["saveLabel"]' 2>&1)"
fi
student=$(dirname "$q4")/q4_student_script
if [ -x "$student" ]; then
    "$student" 7 --printing >"$work/whole.txt"
    if driver open "file://$site/q4.html?script=$(encode <"$work/whole.txt")" wait-ended \
        dump "$work/whole.json" pdf "$work/whole.pdf" \
        eval "window.print = () => { window.printed = (window.printed || 0) + 1; }; true" \
        ctrl p eval "window.printed || 0" >"$work/ctrlp.out" 2>&1; then
        if pages=$(compare printed "$work/whole.pdf" "$work/whole.json"); then
            pass "printed protocol: $pages, each numbered, title and name line, no block split"
        else
            fail "printed protocol: $pages"
        fi
        [ "$(tail -1 "$work/ctrlp.out")" = 1 ] && pass "Ctrl+P prints the protocol" ||
            fail "Ctrl+P: $(cat "$work/ctrlp.out")"
    else
        fail "the whole run to print: $(cat "$work/ctrlp.out")"
    fi
else
    fail "no $student (built with the tests)"
fi

[ $failures = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
