#!/usr/bin/env bash
# The web page for every student, in headless Chromium: the screen's size on phones and
# tablets held either way and under the browser's zoom; a walk with the keyboard alone;
# what a screen reader is told (the heading and landmark, the choices singled out and
# marked, the key bars, the typed line, an error said at once); and the contrast of every
# letter's colours measured from the canvas in both colour schemes; no blinking under
# reduced motion.
#
# usage: web_access.sh Q4_BINARY [Q4_TEACHER_BINARY]
# Skips (status 0) when emscripten, Chromium or Node.js is not installed.
set -u
q4=$(realpath "${1:?usage: web_access.sh Q4_BINARY [Q4_TEACHER_BINARY]}")
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
. "$here/web_site.bash" "the web page's devices and accessibility"

# ---- 1. Sizes: each viewport with the page's own measure of the picture (the canvas's
# CSS box holds the 640x444 picture centred); with the reading view on, nothing scrolls
# sideways. --------------------------------------------------------------------------
geometry="(() => { const c = document.getElementById('q4-canvas'), r = c.getBoundingClientRect();
  const w = Math.min(r.width, r.height * 640 / (200 * 10000 / 4500));
  const bar = document.getElementById('q4-bar');
  return [Math.round(100 * w / 80) / 100, Math.round(w), Math.round(w * 444.44 / 640), innerWidth, innerHeight,
          document.documentElement.scrollWidth, getComputedStyle(bar).display, c.width].join(' '); })()"
title="Обучающая и контролирующая"
# name, driver step, width, height, least cell width (CSS px), controls folded (1) or not
viewports=(
    "phone-upright phone 390 844 4.8 0"
    "phone-on-side phone 844 390 7 1"
    "tablet-upright phone 768 1024 9.5 0"
    "tablet-on-side phone 1024 768 10 0"
    "desktop size 1280 800 12 0"
)
for v in "${viewports[@]}"; do
    read -r name step w h least folded <<<"$v"
    if ! out=$(driver "$step" "$w" "$h" open "file://$site/q4.html" wait-prompt "$title" eval "$geometry" \
        eval "document.getElementById('q4-show-text').click()" eval "$geometry" 2>&1); then
        fail "$name: $out"
        continue
    fi
    read -r cell pic_w pic_h vw vh _ bar _ <<<"$(sed -n 1p <<<"$out" | tr -d '"')"
    read -r _ _ _ _ _ scroll _ <<<"$(sed -n 3p <<<"$out" | tr -d '"')"
    problems=
    python3 -c "import sys; sys.exit(float('$cell') < float('$least'))" || problems+=" cell $cell < $least px;"
    # The picture fills the width, or the height where the height is what limits it.
    python3 -c "import sys; sys.exit(not ($pic_w >= 0.97 * $vw or $pic_h >= 0.85 * $vh))" ||
        problems+=" picture ${pic_w}x$pic_h fills neither side of ${vw}x$vh;"
    [ "$scroll" -le "$vw" ] || problems+=" the page scrolls sideways ($scroll > $vw);"
    [ "$folded" = 1 ] && [ "$bar" != none ] && problems+=" the controls are not folded;"
    [ "$folded" = 0 ] && [ "$bar" = none ] && problems+=" the controls are folded away;"
    if [ -z "$problems" ]; then
        pass "$name ${w}x$h: character cell $cell CSS px, picture ${pic_w}x$pic_h"
    else
        fail "$name ${w}x$h:$problems"
    fi
done
# The browser's zoom makes the screen larger, not the controls alone.
if out=$(driver zoom 1280 800 1 open "file://$site/q4.html" wait-prompt "$title" eval "$geometry" \
    zoom 1280 800 4 open "file://$site/q4.html" wait-prompt "$title" eval "$geometry" 2>&1); then
    at100=$(sed -n 1p <<<"$out" | tr -d '"' | awk '{print $2}')
    at400=$(sed -n 2p <<<"$out" | tr -d '"' | awk '{print $2 * 4}')
    [ "$at400" -ge "$at100" ] &&
        pass "zoom 400 %: the picture is $at400 device pixels wide (100 %: $at100)" ||
        fail "zoom 400 %: the picture shrank to $at400 device pixels from $at100"
else
    fail "zoom: $out"
fi

# ---- 2. The keyboard alone: every Tab stop can be seen, a key typed on a control goes to
# the program, and the typed line is read back before ENTER. ---------------------------
stop="(() => { const e = document.activeElement, r = e.getBoundingClientRect();
  // The hidden line that takes the typing is shown by the screen's frame.
  const seen = (r.width >= 8 && r.height >= 8 && getComputedStyle(e).opacity !== '0') ||
               (e.id === 'q4-input' && document.body.classList.contains('q4-has-keys'));
  return (e.id || e.tagName) + (seen ? '' : ':unseen'); })()"
if out=$(driver size 1280 800 open "file://$site/q4.html" wait-prompt "Обучающая и контролирующая" \
    key Enter wait-prompt "Введите номер варианта" \
    key Tab eval "$stop" key Tab eval "$stop" press 7 eval "$stop" \
    wait "document.getElementById('q4-typed').textContent === 'Набрано: 7'" key Enter \
    wait-prompt "использовать  принтер" key Tab eval "$stop" press y key Enter \
    wait-prompt "Протокол будет собираться" 2>&1); then
    stops=$(tr -d '"' <<<"$out" | tr '\n' ' ')
    if grep -q unseen <<<"$stops"; then
        fail "keyboard: a Tab stop cannot be seen: $stops"
    else
        pass "keyboard: Tab to $stops; 7 and y typed there reached the program, 7 read back"
    fi
else
    fail "keyboard: $out"
fi

# ---- 3. What a screen reader is told. --------------------------------------------------
desktop title
desktop bodies "" 7 "" y
desktop error "" 0
desktop catalogue "" 7 "" y y y "" "" "" "" "" "" y ""
landmarks="[document.querySelectorAll('main').length, document.querySelector('main h1') ? 1 : 0].join(' ')"
if driver size 1280 800 open "$(url title)" wait-ended eval "$landmarks" dump "$work/title.json" \
    open "$(url bodies)" wait-ended dump "$work/bodies.json" \
    open "$(url error)" wait-ended dump "$work/error.json" \
    open "$(url catalogue)" wait-ended dump "$work/catalogue.json" >"$work/landmarks.out" 2>&1; then
    [ "$(tr -d '"' <"$work/landmarks.out")" = "1 1" ] &&
        pass "reader: one main landmark with its heading" || fail "reader: landmarks $(cat "$work/landmarks.out")"
    spoken() { json "$work/$1.json" '"\n".join(d["spoken"])'; }
    if grep -q '[░▒▓█▀▄]' <<<"$(spoken title)"; then
        fail "reader: the title's block art is read: $(spoken title | grep '[░▒▓█]' | head -2)"
    else
        grep -q "Обучающая и контролирующая" <<<"$(spoken title)" &&
            pass "reader: the title is read without its block art" || fail "reader: title $(spoken title)"
    fi
    said=$(spoken bodies)
    if grep -qx "отмечено: Тело AEC" <<<"$said" && grep -qx "выделено: Тело CFD" <<<"$said" &&
        grep -qF "Клавиши: Помощь: s ENTER; Выбор тела: ENTER; Отметить тело: y ENTER; Выход: n ENTER." <<<"$said"; then
        pass "reader: the body marked, the one singled out, and the key bars label by key"
    else
        fail "reader: the body choice is read as: $(spoken bodies)"
    fi
    # The screen's own rows stay exactly the desktop's text.
    compare frame "$work/bodies.json" "$work/bodies" "$(last_frame bodies)" >/dev/null ||
        fail "reader: the words for the reader changed the screen's rows"
    # The picture singled out in the catalogue, in the program's words.
    grep -qx "Выделен рисунок 1 из 31: реакций нет." <<<"$(spoken catalogue)" &&
        pass "reader: the catalogue's picture singled out is said in words" ||
        fail "reader: the catalogue is read as: $(spoken catalogue | head -3)"
    # A line typed on the graphics page is read back too.
    driver size 1280 800 open "file://$site/q4.html" lines "$work/catalogue.txt" \
        wait-prompt "Графический экран" type y \
        wait "document.getElementById('q4-typed').textContent === 'Набрано: y'" >/dev/null 2>&1 &&
        pass "reader: the y typed on the catalogue is read back" ||
        fail "reader: the y typed on the catalogue is not read back"
    json "$work/error.json" 'd["alert"]' | grep -q "^Ошибка: .*Ошибка при вводе номера варианта" &&
        pass "reader: the error is said at once" ||
        fail "reader: the assertive region holds '$(json "$work/error.json" 'd["alert"]')'"
else
    fail "reader: $(cat "$work/landmarks.out")"
fi

# ---- 4. Contrast: every letter's two colours on the canvas, on each kind of screen; in
# the high-contrast colours none below 4.5:1. ------------------------------------------
desktop help "" s
desktop reactions "" 7 "" y y y "" "" "" "" "" "" y
contrast_on="document.getElementById('q4-contrast').checked || document.getElementById('q4-contrast').click()"
for c in title help error bodies reactions; do
    n=$(last_frame "$c")
    if ! driver size 1280 800 open "$(url "$c")" wait-ended shot "$work/$c-normal.png" \
        eval "$contrast_on" shot "$work/$c-contrast.png" \
        eval "document.getElementById('q4-contrast').click()" >/dev/null 2>&1; then
        fail "contrast: the $c run"
        continue
    fi
    normal=$(compare contrast "$work/$c-normal.png" "$work/$c" "$n" 0)
    if strong=$(compare contrast "$work/$c-contrast.png" "$work/$c" "$n" 4.5); then
        pass "contrast $c: lowest pair $strong in high contrast (PC colours: $normal)"
    else
        fail "contrast $c: $strong"
    fi
done
# A graphics page: the catalogue with its key hints.
if driver size 1280 800 open "$(url catalogue)" wait-ended dump "$work/catalogue-shown.json" \
    shot "$work/catalogue-normal.png" eval "$contrast_on" shot "$work/catalogue-contrast.png" \
    eval "document.getElementById('q4-contrast').click()" >/dev/null 2>&1; then
    normal=$(compare contrast "$work/catalogue-normal.png" "$work/catalogue-shown.json" - 0)
    if strong=$(compare contrast "$work/catalogue-contrast.png" "$work/catalogue-shown.json" - 4.5); then
        pass "contrast catalogue: lowest pair $strong in high contrast (PC colours: $normal)"
    else
        fail "contrast catalogue: $strong"
    fi
else
    fail "contrast: the catalogue run"
fi

# Under reduced motion nothing blinks: over 2 s of the title (whose key name blinks twice a
# second) the canvas shows one picture, the title's own.
still="(async () => { const c = document.getElementById('q4-canvas'), seen = new Set();
    for (let i = 0; i < 10; i++) { seen.add(c.toDataURL()); await new Promise((r) => setTimeout(r, 200)); }
    return seen.size; })()"
if out=$(driver reduced-motion size 1280 800 open "file://$site/q4.html" wait-prompt "$title" \
    eval "$still" shot "$work/still.png" 2>&1) && [ "$out" = 1 ]; then
    n=$(last_frame title)
    compare cells "$work/still.png" "$work/title" "$n" &&
        pass "reduced motion: the title stands still" ||
        fail "reduced motion: the still title differs from the desktop's frame $n"
else
    fail "reduced motion: the canvas showed $out pictures"
fi

[ $failures = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
