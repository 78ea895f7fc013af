#!/bin/bash
# The layer check of scripts/check_layers.py: small trees that break the table one way
# each are refused with the file and line of the include, a tree that keeps it passes,
# and so does the real src/.
#
# usage: layer_check.sh [Q4_BINARY Q4_TEACHER_BINARY]   (the binaries are not used)
set -u
source_dir=${Q4_SOURCE_DIR:-$(realpath "$(dirname "$0")/../..")}
checker=$source_dir/scripts/check_layers.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$(realpath "$0")")/checks.sh"

# put TREE FILE INCLUDE...: FILE in TREE's src/, its includes from line 2 on.
put() {
    local tree=$1 file=$2
    shift 2
    mkdir -p "$(dirname "$work/$tree/src/$file")"
    { echo "// $file"; for inc in "$@"; do echo "#include \"$inc\""; done; } >"$work/$tree/src/$file"
}
# refused TREE WHAT EXPECTED: the check fails on TREE and names EXPECTED.
refused() {
    local out
    out=$(python3 "$checker" "$work/$1/src" 2>&1)
    local status=$?
    if [ $status -eq 1 ] && grep -qF -- "$3" <<<"$out"; then pass "$2: refused, naming $3"
    else fail "$2: status $status, expected 1 naming \"$3\"; said: $out"; fi
}

put good dialogue/panel.hpp platform/text_screen.hpp
put good platform/text_screen.hpp
put good platform/render/cells.hpp platform/text_screen.hpp
put good platform/web/canvas.cpp platform/render/cells.hpp platform/text_screen.hpp
put good equations/entry.cpp dialogue/panel.hpp equations/entry.hpp "system_header.h"
put good equations/entry.hpp
put good app/main.cpp equations/entry.hpp platform/web/canvas.cpp
out=$(python3 "$checker" "$work/good/src" 2>&1) && pass "a tree that keeps the table passes" ||
    fail "a tree that keeps the table is refused: $out"

put up equations/entry.cpp dialogue/panel.hpp practice/hint.hpp
put up practice/hint.hpp
put up dialogue/panel.hpp
refused up "an include from a step up into practice" "src/equations/entry.cpp:3: equations/ (rank 3) includes practice/hint.hpp"

put across platform/web/mirror.hpp platform/terminal/cells.hpp
put across platform/terminal/cells.hpp
refused across "a front end including another" "src/platform/web/mirror.hpp:2: platform/web includes platform/terminal/cells.hpp of the terminal front end"

put relative platform/window/scaler.cpp ../terminal/cells.hpp
put relative platform/terminal/cells.hpp
refused relative "an include written relative to its file" "src/platform/window/scaler.cpp:2: platform/window includes platform/terminal/cells.hpp"

put circle reactions/error.hpp
put circle reactions/error.cpp reactions/error.hpp reactions/redo.hpp
put circle reactions/redo.hpp
put circle reactions/redo.cpp reactions/redo.hpp reactions/error.hpp
refused circle "two units that include each other" "a circle of units reactions/error reactions/redo"

put rank reactions/angles.cpp equations/syntax.hpp
put rank equations/syntax.hpp
put rank equations/step.cpp reactions/kinds.hpp
put rank reactions/kinds.hpp
refused rank "two folders of one rank that include each other" "folders equations/, reactions/ include one another"

# Neither the other form of include nor a path that goes round about hides an include.
put angle platform/text_screen.hpp
put angle practice/hint.hpp
mkdir -p "$work/angle/src/equations"
printf '// equations/entry.cpp\n#include <platform/text_screen.hpp>\n#include <practice/hint.hpp>\n' \
    >"$work/angle/src/equations/entry.cpp"
refused angle "an include in angle brackets" \
    "src/equations/entry.cpp:3: equations/ (rank 3) includes practice/hint.hpp"
put dotted practice/hint.hpp
put dotted equations/entry.cpp equations/../practice/hint.hpp
refused dotted "an include through .." \
    "src/equations/entry.cpp:2: equations/ (rank 3) includes practice/hint.hpp"

put stranger tools/helper.cpp platform/text_screen.hpp
put stranger platform/text_screen.hpp
refused stranger "a folder the table does not know" "src/tools/helper.cpp:2: folder tools/ has no rank"

out=$(python3 "$checker" "$source_dir/src" 2>&1) && pass "the real src/ keeps the table" ||
    fail "the real src/ breaks the table: $out"

[ "$failures" -eq 0 ]
