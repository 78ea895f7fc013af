#!/usr/bin/env bash
# Makes the pictures of the guide in docs/ from a recorded run of the correct student of
# variant 1 (tests/e2e/data/variant1_run.txt) and from q4-teacher sheet. Frames are found
# by what they show, so a change of the dialogue moves no picture. Each picture is shown
# as the window shows it: a pixel 2 wide and 10000/4500 times that tall.
#
# usage: docs/tools/make_pictures.sh [BUILD_DIR]   (default build; needs ImageMagick)
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
docs=$PWD/docs
script=$PWD/tests/e2e/data/variant1_run.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "make_pictures: $*" >&2; exit 1; }

cmake --build "$build" --target q4 q4-teacher q4_frame_png > /dev/null
cd "$work"
"$build/q4-teacher" groupfile --key1 123 --key2 -45 --out q-4.dat ТМ-11 ТМ-12 > /dev/null
"$build/q4" --script "$script" --record rec --printer protocol.txt

# The frame after the first text frame that shows $1.
frame_after() {
    local f
    f=$(grep -l -- "$1" rec/[0-9]*.txt | head -n 1) || true
    [[ -n $f ]] || fail "no frame shows '$1'"
    printf '%04d' $((10#$(basename "$f" .txt) + 1))
}
# The last frame of the kind $1 (text or graphics) before the first that shows $2.
last_before() {
    local f
    f=$(grep -l -- "$2" rec/[0-9]*.txt | head -n 1) || true
    [[ -n $f ]] || fail "no frame shows '$2'"
    awk -v kind="$1" -v stop="$(basename "$f" .txt)" \
        '$1 == "frame" && $2 < stop && $3 == kind {last = $2} END {print last}' rec/events.txt
}
# The first text frame that shows $1 and (when given) $2.
text_frame() {
    local f
    f=$(grep -l -- "$1" rec/[0-9]*.txt | xargs grep -l -- "${2:-$1}" | head -n 1) || true
    [[ -n $f ]] || fail "no frame shows '$1' and '${2:-$1}'"
    basename "$f" .txt
}

# As the window shows it: 640x200 stretched to 1280x888.
shown() {
    local in=$1 out=$2
    if [[ $in == *.txt ]]; then
        "$build/q4_frame_png" "$in" "$work/text.png"
        in=$work/text.png
    fi
    convert "$in" -filter point -resize '1280x888!' -strip "$out"
}

catalogue=$(frame_after 'Укажите рисунок,  соответствующий')
[[ -f rec/$catalogue.png ]] || fail "frame $catalogue is not the catalogue"
shown "rec/$catalogue.png" "$docs/catalogue.png"
scheme=$(last_before graphics 'Введите общее число  уравнений')
shown "rec/$scheme.png" "$docs/scheme-reactions.png"
shown "rec/$(text_frame 'ввода коэффициентов  3 - го' 'Введите свободный член')".txt "$docs/equation.png"
shown "rec/$(text_frame 'Уравнения равновесия:')".txt "$docs/results.png"

"$build/q4-teacher" sheet --variant 1 --out "$work/sheet.png" --dpi 100 > /dev/null
convert "$work/sheet.png" -strip "$docs/sheet-variant1.png"
echo "made: catalogue.png scheme-reactions.png equation.png results.png sheet-variant1.png"
