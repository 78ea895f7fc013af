#!/usr/bin/env bash
# The web page in headless Chromium: builds it (scripts/web.sh), then runs scripted runs
# through it from disk and from a web server on this machine, and compares each with
# `q4 --script --record` of the same lines: the events, the last screen's text and
# colours, the text mirror for screen readers, the graphics frame, and the canvas
# screenshot against the desktop's picture scaled as the window scales it. Then typing
# as a student does (Cyrillic, Backspace, ENTER, the focus back after a click), the group
# file beside the page, the protocol kept in the page, the high-contrast colours, and a
# browser without WebAssembly.
#
# usage: web_chromium.sh Q4_BINARY Q4_TEACHER_BINARY
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
q4=$(realpath "${1:?usage: web_chromium.sh Q4_BINARY Q4_TEACHER_BINARY}")
teacher=$(realpath "${2:?usage: web_chromium.sh Q4_BINARY Q4_TEACHER_BINARY}")
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
. "$here/web_site.bash" "the web page"
pass "web build: $(du -k "$web/q4.js" | cut -f1) KB q4.js"

# ---- 1. Scripted runs, each page against the desktop's record of the same lines. -------
cases=(title variant help error printer bodies schemes reactions catalogue)
desktop title
desktop variant ""
desktop help "" s
desktop error "" 0
desktop printer "" 7
desktop bodies "" 7 ""
desktop schemes "" 7 "" y y y "" "" "" "" ""
desktop reactions "" 7 "" y y y "" "" "" "" "" "" y
desktop catalogue "" 7 "" y y y "" "" "" "" "" "" y ""
steps=(size 1280 800)
for c in "${cases[@]}"; do
    steps+=(open "$(url "$c")" wait-ended dump "$work/$c.json" shot "$work/$c.png")
done
if driver "${steps[@]}"; then
    for c in "${cases[@]}"; do
        if [ "$(json "$work/$c.json" 'd["events"]')" != "$(cat "$work/$c/events.txt")" ]; then
            fail "$c: the page's events differ from the desktop's"
            diff <(json "$work/$c.json" 'd["events"]') "$work/$c/events.txt" | head -10
            continue
        fi
        [ "$(json "$work/$c.json" 'd["state"], d["status"], d["message"]')" = \
          "('ended', '3', 'q4: script ended')" ] || fail "$c: $(json "$work/$c.json" 'd["state"], d["status"], d["message"]')"
        n=$(last_frame "$c")
        if [ -f "$work/$c/$n.txt" ]; then
            compare frame "$work/$c.json" "$work/$c" "$n" &&
                compare cells "$work/$c.png" "$work/$c" "$n" &&
                pass "$c: events, frame $n, text mirror and canvas as on the desktop"
        else
            compare lastpng "$work/$c.json" "$work/$c/$n.png" &&
                compare graphics "$work/$c.png" "$work/$c/$n.png" &&
                pass "$c: events, graphics frame $n and canvas pixel for pixel as on the desktop"
        fi || fail "$c: frame $n"
    done
    [ "$(json "$work/title.json" 'd["live"]')" = polite ] || fail "the text mirror is no live region"
    # Of a graphics page the mirror holds the texts drawn on it, the marked one marked (read
    # back as the terminal reads them).
    schemes=$(json "$work/schemes.json" '"\n".join(d["mirror"])')
    if grep -q "^Графический экран" <<<"$schemes" &&
        grep -q 'Для продолжения работы нажмите  "ENTER"' <<<"$schemes" &&
        [ "$(grep -v ENTER <<<"$schemes" | grep -o '[A-F]' | sort | tr -d '\n')" = AABBCCCDDDEEEFFF ]; then
        pass "schemes: the mirror holds the point letters and the key hint"
    else
        fail "schemes: the mirror: $(grep -v '^ *$' <<<"$schemes")"
    fi
    catalogue=$(json "$work/catalogue.json" '"\n".join(d["mirror"])')
    grep -q "Отметить: y Enter" <<<"$catalogue" && grep -q "Rx" <<<"$catalogue" &&
        [ "$(json "$work/catalogue.json" '"".join(d["marked"])' | tr -d ' ')" = "РЕАКЦИИНЕТ" ] &&
        pass "catalogue: the mirror holds the pictures' names, the marked picture marked" ||
        fail "catalogue: marked $(json "$work/catalogue.json" 'd["marked"]'), mirror: $(grep -v '^ *$' <<<"$catalogue")"
    grep -q "Укажите реакции, действующие на точки тела" <(json "$work/reactions.json" '"\n".join(d["mirror"])') ||
        fail "the reactions screen is not in the text mirror"
    json "$work/reactions.json" 'd["marked"]' | grep -q "тела  AEC" ||
        fail "the text on red is not marked in the mirror: $(json "$work/reactions.json" 'd["marked"]')"
else
    fail "the scripted runs did not end in the page"
fi

# ---- 2. Printing: the protocol stays in the page, and the page says so. ----------------
desktop print "" 7 y "" n
printf '%s\n' "" 7 y >"$work/print-on.txt"
if driver open "$(url print)" wait-ended dump "$work/print.json" \
    open "$(url print-on)" wait-ended dump "$work/print-on.json"; then
    [ "$(json "$work/print.json" 'd["events"]')" = "$(cat "$work/print/events.txt")" ] ||
        fail "printing: the events differ from the desktop's"
    [ "$(json "$work/print.json" 'd["state"], d["status"]')" = "('ended', '0')" ] ||
        fail "printing: $(json "$work/print.json" 'd["state"], d["status"]')"
    if [ "$(json "$work/print.json" 'd["protocol"]')" = "$(cat "$work/print.protocol")" ] &&
        [ "$(json "$work/print.json" 'd["saveEnabled"], d["saveLabel"]')" = \
          "(True, 'Сохранить протокол (6 строк)')" ]; then
        pass "printing: the page holds the desktop's protocol and offers it"
    else
        fail "printing: protocol $(json "$work/print.json" 'd["protocol"], d["saveEnabled"], d["saveLabel"]')"
    fi
    mirror=$(json "$work/print-on.json" '"\n".join(d["mirror"])')
    if grep -q "Протокол будет собираться на этой" <<<"$mirror" && ! grep -q "Включите принтер" <<<"$mirror"; then
        pass "printing: the page's panel says where the protocol goes"
    else
        fail "printing: the switch-on panel: $(grep -v '^ *$' <<<"$mirror")"
    fi
else
    fail "the printing runs did not end in the page"
fi

# ---- 3. Typing as a student: the text the browser delivers (Cyrillic too), Backspace,
# ENTER; a click gives the focus back; the cursor and the key name blink; a wrong variant
# beeps at 300 Hz. Without a script nothing ends by itself. ---------------------------
# The canvas every 200 ms until it has shown two pictures, for at most 4 s (a loaded
# machine may hold back a blink): how many different pictures it showed.
pictures="(async () => { const c = document.getElementById('q4-canvas'), seen = new Set();
    for (let i = 0; i < 20 && seen.size < 2; i++) { seen.add(c.toDataURL()); await new Promise((r) => setTimeout(r, 200)); }
    return seen.size; })()"
# Every square wave the page starts, with its frequency.
listen="(() => { window.tones = []; const make = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () { const o = make.call(this); window.tones.push(o); return o; };
    return true; })()"
heard="window.tones.map((o) => o.type + ' ' + o.frequency.value).join(',')"
if driver size 1000 700 open "file://$site/q4.html" eval "$listen" wait-prompt "Обучающая и контролирующая" \
    eval "$pictures" key Enter wait-prompt "Введите номер варианта" \
    type "0" key Enter wait-prompt "Ошибка при вводе номера варианта." eval "$heard" \
    type "c" key Enter wait-prompt "Введите номер варианта" \
    type "ы" key Enter wait-prompt "Помощь при вводе номера варианта." dump "$work/help.json" key Enter \
    wait-prompt "Введите номер варианта" \
    type "x" key Backspace type "7" blur click dump "$work/focus.json" key Enter \
    wait-prompt "использовать  принтер" dump "$work/typed.json" >"$work/typed.out" 2>&1; then
    pass "typing: Cyrillic ы opened the help, x Backspace 7 ENTER chose variant 7"
    [ "$(sed -n 2p "$work/typed.out")" = 2 ] || fail "typing: the title does not blink ($(sed -n 2p "$work/typed.out") pictures)"
    [ "$(sed -n 3p "$work/typed.out")" = '"square 300"' ] ||
        fail "typing: the wrong variant sounded $(sed -n 3p "$work/typed.out")"
    [ "$(json "$work/focus.json" 'd["focus"]')" = q4-input ] ||
        fail "typing: a click did not give the focus back: $(json "$work/focus.json" 'd["focus"]')"
    [ "$(json "$work/typed.json" 'd["state"]')" = running ] || fail "typing: the run is not running"
else
    fail "typing: $(cat "$work/typed.out")"
    grep -v '^ *$' <<<"$(json "$work/help.json" '"\n".join(d["mirror"])' 2>/dev/null)" | head -20
fi

# ---- 4. The group file beside the page on a web server; from disk, no groups. ----------
"$teacher" groupfile --key1 11 --key2 22 --out "$site/q-4.dat" "ИС-11" "ПМ-2" >/dev/null ||
    fail "q4-teacher groupfile failed"
mkdir -p "$work/groups.dir"
cp "$site/q-4.dat" "$work/groups.dir/"
printf '%s\n' "" 7 "" >"$work/groups.txt"
(cd "$work/groups.dir" && "$q4" --script "$work/groups.txt" --record "$work/groups" 2>/dev/null)
serve "$site"
served="http://127.0.0.1:$port/q4.html?script=$(encode <"$work/groups.txt")"
if driver open "$served" wait-ended dump "$work/served.json" open "$(url groups)" wait-ended dump "$work/disk.json"; then
    n=$(last_frame groups)
    if grep -q "учебной  группы" "$work/groups/$n.txt" &&
        [ "$(json "$work/served.json" 'd["events"]')" = "$(cat "$work/groups/events.txt")" ] &&
        compare frame "$work/served.json" "$work/groups" "$n"; then
        pass "groups: from the server the page reads q-4.dat and asks the group as the desktop does"
    else
        fail "groups: the served page differs from the desktop with q-4.dat"
    fi
    # A page opened from disk may not fetch the file beside it: the run goes on as
    # without a group file, as the desktop's in a folder without one.
    [ "$(json "$work/disk.json" 'd["events"]')" = "$(cat "$work/bodies/events.txt")" ] &&
        pass "groups: opened from disk, no groups and no message" ||
        fail "groups: from disk the run differs from the desktop's without q-4.dat"
else
    fail "the group runs did not end in the page"
fi
rm -f "$site/q-4.dat"

# ---- 5. A whole correct run from the server with the group file, printing on: the same
# run as the desktop's, to the conclusion with the answer key's RE and RF and the
# completion code of q4-teacher codes. ---------------------------------------------------
student=$(dirname "$q4")/q4_student_script
if [ -x "$student" ]; then
    mkdir -p "$work/whole.dir"
    cp "$work/groups.dir/q-4.dat" "$site/q-4.dat"
    cp "$work/groups.dir/q-4.dat" "$work/whole.dir/"
    "$student" 7 --printing --group 2 >"$work/whole.txt"
    (cd "$work/whole.dir" && "$q4" --script "$work/whole.txt" --record "$work/whole" \
        --printer "$work/whole.protocol" 2>/dev/null) || fail "whole run: the desktop ended with $?"
    # The same lines but the last two end at the conclusion screen.
    head -n -2 "$work/whole.txt" >"$work/conclusion.txt"
    before=$failures
    served() { echo "http://127.0.0.1:$port/q4.html?time=$SOURCE_DATE_EPOCH&script=$(encode <"$work/$1.txt")"; }
    if driver open "$(served whole)" wait-ended dump "$work/whole.json" \
        open "$(served conclusion)" wait-ended dump "$work/conclusion.json"; then
        [ "$(json "$work/whole.json" 'd["state"], d["status"]')" = "('ended', '0')" ] ||
            fail "whole run: $(json "$work/whole.json" 'd["state"], d["status"], d["message"]')"
        [ "$(json "$work/whole.json" 'd["events"]')" = "$(cat "$work/whole/events.txt")" ] ||
            fail "whole run: the page's events differ from the desktop's"
        [ "$(json "$work/whole.json" 'd["protocol"]')" = "$(cat "$work/whole.protocol")" ] ||
            fail "whole run: the page's protocol differs from the desktop's"
        read -r re rf <<<"$("$teacher" answers --variant 7 | awk 'NR == 2 {print $2, $3}')"
        got=$(json "$work/conclusion.json" '"\n".join(d["mirror"])' | grep -o 'RE= *[-0-9.]*, *RF= *[-0-9.]*')
        read -r got_re got_rf <<<"$(sed 's/RE= *\([-0-9.]*\), *RF= *\([-0-9.]*\)/\1 \2/' <<<"$got")"
        python3 -c "import sys; a = list(map(float, sys.argv[1:])); sys.exit(abs(a[0] - a[2]) > 0.0051 or abs(a[1] - a[3]) > 0.0051)" \
            "$got_re" "$got_rf" "$re" "$rf" || fail "whole run: the page's conclusion '$got', the key $re $rf"
        code=$("$teacher" codes "$work/whole.dir/q-4.dat" | awk 'NR == 3 {print $8}')
        code_line="Код успешного выполнения задачи:  $(printf '%8s' "$code")"
        json "$work/whole.json" '"\n".join(d["mirror"])' | grep -qF "$code_line" ||
            fail "whole run: the page shows no completion code $code"
        grep -qF "$code_line" "$work/whole.protocol" ||
            fail "whole run: the protocol has no completion code $code"
        [ $failures -eq "$before" ] &&
            pass "whole run: variant 7 as on the desktop, RE $got_re RF $got_rf, completion code $code"
    else
        fail "the whole run did not end in the page"
    fi
    # The same lines typed on the keyboard, as a student types them: every key read waits
    # for the browser, deep in the dialogue.
    if driver open "http://127.0.0.1:$port/q4.html" wait-prompt "Обучающая и контролирующая" \
        lines "$work/whole.txt" wait-ended 120 dump "$work/typed-whole.json"; then
        [ "$(json "$work/typed-whole.json" 'd["state"], d["status"]')" = "('ended', '0')" ] &&
            # Typed, the run has the real time: the protocols are the same but for it.
            [ "$(json "$work/typed-whole.json" 'd["protocol"]' | grep -v '^    Начало работы: ')" = \
              "$(grep -v '^    Начало работы: ' "$work/whole.protocol")" ] &&
            json "$work/typed-whole.json" '"\n".join(d["mirror"])' | grep -qF "$code_line" &&
            pass "whole run typed on the keyboard: ended 0 with the desktop's protocol and the code" ||
            fail "whole run typed: $(json "$work/typed-whole.json" 'd["state"], d["status"], d["message"]')"
    else
        fail "the whole run typed on the keyboard did not end"
    fi
    rm -f "$site/q-4.dat"
else
    fail "no $student (built with the tests)"
fi

# ---- 6. High contrast: the program paints in the stronger colours. --------------------
if driver size 1000 700 open "$(url variant)" wait-ended \
    eval "document.getElementById('q4-contrast').click()" shot "$work/contrast.png" \
    eval "document.getElementById('q4-contrast').click()" shot "$work/normal.png" >/dev/null; then
    compare colours "$work/contrast.png" 000050 -0000aa &&
        compare colours "$work/normal.png" 0000aa -000050 &&
        pass "high contrast: the screen is repainted in the stronger colours and back" ||
        fail "high contrast"
else
    fail "the high-contrast run"
fi

# ---- 7. A browser without WebAssembly gets a plain message. ---------------------------
# V8 without its compilers has no WebAssembly (as some locked-down browsers).
if Q4_CHROMIUM_FLAGS="--js-flags=--jitless" driver open "file://$site/q4.html" wait-ended 10 \
    dump "$work/nowasm.json"; then
    [ "$(json "$work/nowasm.json" 'd["state"], d["noWasm"]')" = "('no-wasm', True)" ] &&
        json "$work/nowasm.json" 'd["noWasmText"]' | grep -q "WebAssembly" &&
        pass "no WebAssembly: the page says so" ||
        fail "no WebAssembly: $(json "$work/nowasm.json" 'd["state"], d["noWasmText"]')"
else
    fail "the page without WebAssembly"
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all web page checks passed"
