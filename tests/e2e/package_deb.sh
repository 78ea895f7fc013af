#!/usr/bin/env bash
# The Debian package: built by CPack from this build's binaries, unpacked with dpkg-deb -x
# and run from there (q4 --version, q4-teacher answers --variant 1, a whole scripted run
# of variant 1 with a group file made by the unpacked q4-teacher, recorded through the
# PNG module); its dependencies, its files, lintian's verdict, and the manual pages rendered without a warning, naming every
# option and command the programs' own usage names.
#
# usage: package_deb.sh Q4_BINARY Q4_TEACHER_BINARY   (both in the build folder)
set -euo pipefail
export LC_ALL=C.UTF-8
q4=$(realpath "$1")
teacher=$(realpath "$2")
build=$(dirname "$q4")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?" >&2' ERR

for tool in cpack dpkg-deb dpkg-shlibdeps file man groff lintian; do
    command -v "$tool" >/dev/null ||
        fail "$tool is not installed (scripts/setup.sh installs cmake, dpkg-dev, file, man-db, groff-base and lintian)"
done
[[ -f $build/CPackConfig.cmake ]] || fail "no CPackConfig.cmake beside $q4"

# 1. The package, from the binaries already built.
(cd "$build" && cpack -G DEB -B "$work/pkg" --config CPackConfig.cmake) > "$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/pkg/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}

version=$("$q4" --version)
[[ $(dpkg-deb -f "$deb" Package) == q4 ]] || fail "package name $(dpkg-deb -f "$deb" Package)"
[[ "q4 $(dpkg-deb -f "$deb" Version)" == "$version" ]] ||
    fail "package version $(dpkg-deb -f "$deb" Version), but q4 says '$version'"

# 2. Lintian: no error and no warning (information tags are allowed).
lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.txt")"

# 3. The files, unpacked as dpkg would install them.
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/q4 usr/bin/q4-teacher usr/lib/q4/q4-png.so usr/share/man/man1/q4.1.gz usr/share/man/man1/q4-teacher.1.gz \
         usr/share/doc/q4/copyright usr/share/doc/q4/changelog.gz usr/share/doc/q4/README.md; do
    [[ -f $root/$f ]] || fail "the package has no $f"
done
# Every library a program or module of the package links (its own NEEDED entries), by
# the Debian package that holds it, as dpkg-shlibdeps names them.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/ ([^)]*)//g; s/,/ /g') "
elves=$(find "$root" -type f -exec file {} + | awk -F: '/ ELF /{print $1}')
[[ -n $elves ]] || fail "no program in the package"
for elf in $elves; do
    for soname in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        # "libx.so.1 => /path (address)", or "/path/ld-linux.so.2 (address)" for the loader.
        path=$(ldd "$elf" | awk -v so="$soname" '$1 == so {print $3; exit}
                                                 $1 ~ "/" so "$" {print $1; exit}')
        [[ -n $path ]] || fail "ldd does not find $soname of ${elf#"$root"/}"
        owner=$(dpkg-query -S "$(realpath "$path")" 2>/dev/null || dpkg-query -S "$path") ||
            fail "no Debian package holds $path"
        owner=${owner%%:*}
        [[ $depends == *" $owner "* ]] || fail "Depends lacks $owner (for $soname of ${elf#"$root"/}):$depends"
    done
done
# q4 itself links no libpng; the PNG module does, and the package still depends on it.
[[ $depends == *" libpng16-16"* ]] || fail "Depends lacks libpng16-16:$depends"
! readelf -d "$root/usr/bin/q4" | grep -qE 'NEEDED.*(libpng|libz\.so)' || fail "q4 links libpng or zlib"
# Packed relative relocations are read only by the C library of 2.36 on.
if readelf -d "$root/usr/bin/q4" | grep -q '(RELR)'; then
    dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>= 2.36)' ||
        fail "q4 has packed relocations, but Depends lets libc6 older than 2.36 in"
fi

# The menu entry starts the window, so it comes exactly when q4 has one.
no_window=$(env DISPLAY=:none "$q4" --window </dev/null 2>&1 >/dev/null || true)
if grep -q "built without SDL2" <<<"$no_window"; then
    [[ ! -e $root/usr/share/applications/q4.desktop ]] || fail "a menu entry for a q4 without a window"
else
    desktop=$root/usr/share/applications/q4.desktop
    [[ -f $desktop ]] || fail "the package has no menu entry"
    grep -qx 'Exec=q4 --window' "$desktop" || fail "the menu entry does not start the window"
    grep -qx 'Icon=q4' "$desktop" || fail "the menu entry names another icon"
    for icon in scalable/apps/q4.svg 48x48/apps/q4.png 128x128/apps/q4.png; do
        [[ -s $root/usr/share/icons/hicolor/$icon ]] || fail "the package has no icon $icon"
    done
fi

# Where the window is a module of its own, it goes where q4 looks for it, and the
# unpacked q4 loads it when asked for the window (here without a display, so it ends
# with 101 and says why).
if [[ -f $build/q4-window.so ]]; then
    [[ -f $root/usr/lib/q4/q4-window.so ]] || fail "the package has no usr/lib/q4/q4-window.so"
    status=0  # caught here, so that the ERR trap does not take the expected 101 for a fault
    window=$(LD_DEBUG=libs env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/q4" --window 2>&1 </dev/null) ||
        status=$?
    [[ $status == 101 ]] && grep -q "calling init: .*/usr/lib/q4/q4-window.so" <<<"$window" ||
        fail "unpacked q4 --window: status $status, $(grep -E 'q4-window|q4:' <<<"$window" | head -3)"
fi

# 4. The unpacked programs run.
[[ $("$root/usr/bin/q4" --version) == "$version" ]] || fail "unpacked q4 --version"
answers=$("$root/usr/bin/q4-teacher" answers --variant 1)
[[ $answers == "$("$teacher" answers --variant 1)" ]] || fail "unpacked answers: $answers"
read -r _ re rf works < <(sed -n 2p <<<"$answers")
[[ $works == [EF] ]] || fail "answers --variant 1: $answers"
"$root/usr/bin/q4-teacher" sheet --variant 1 --out "$work/sheet.svg" > /dev/null ||
    fail "unpacked q4-teacher cannot draw a sheet"
grep -q '<svg' "$work/sheet.svg" || fail "the sheet is no SVG"

# A whole run of variant 1 by a correct student, group 1 of a group file, printing on.
mkdir "$work/run"
cd "$work/run"
"$root/usr/bin/q4-teacher" groupfile --key1 123 --key2 -45 --out q-4.dat ТМ-11 ТМ-12 > /dev/null
set +e
LD_DEBUG=libs "$root/usr/bin/q4" --script "$here/data/variant1_run.txt" --printer protocol.txt \
    --record rec 2> err.txt
status=$?
set -e
[[ $status == 0 ]] || fail "the scripted run ended with $status: $(grep -v '^ *[0-9]*:' err.txt)"
# Its graphics frames come from the installed PNG module, as whole 640x200 PNG files.
grep -q "calling init: .*/usr/lib/q4/q4-png.so" err.txt || fail "the recording did not load usr/lib/q4/q4-png.so"
frames=(rec/*.png)
[[ -f ${frames[0]} ]] || fail "the recording holds no graphics frame: $(head -n 5 rec/events.txt)"
[[ $(file -b "${frames[0]}") == "PNG image data, 640 x 200, 4-bit colormap, non-interlaced" ]] ||
    fail "${frames[0]} is $(file -b "${frames[0]}")"
[[ $(tail -c 12 "${frames[0]}" | od -An -tx1 | tr -d ' \n') == 0000000049454e44ae426082 ]] ||
    fail "${frames[0]} does not end with its IEND chunk"
code=$("$root/usr/bin/q4-teacher" codes q-4.dat | awk 'NR == 2 {print $2}')
[[ $(tail -n 3 protocol.txt | head -n 2) == "Группа:  ТМ-11
Код успешного выполнения задачи:  $code" ]] || fail "the protocol ends: $(tail -n 3 protocol.txt)"
[[ $(tail -n 1 protocol.txt) == "    Конец работы: вывод: "* ]] || fail "the protocol's end line: $(tail -n 1 protocol.txt)"
# The values of each case end with the one-sided reaction, as the answer key has it.
mapfile -t values < <(grep -A2 'Величины искомых реакций:' protocol.txt | awk 'NF == 9 && $1 ~ /[0-9]/ {print $9}')
[[ ${#values[@]} == 2 ]] || fail "the protocol holds ${#values[@]} value lines, not 2"
[[ ${values[0]} == $(printf '%.2f' "$re") && ${values[1]} == $(printf '%.2f' "$rf") ]] ||
    fail "RE ${values[0]} and RF ${values[1]} in the protocol, the answer key has $re and $rf"

# 5. The manual pages render without a warning and name every option and command.
for page in q4 q4-teacher; do
    file=$root/usr/share/man/man1/$page.1.gz
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man $page: $warnings"
    MANWIDTH=80 man -l "$file" > "$work/$page.txt" 2>/dev/null
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES; do
        grep -q "^$section" "$work/$page.txt" || fail "man $page has no $section"
    done
    grep -q 'q-4.dat' "$work/$page.txt" || fail "man $page does not name q-4.dat"
    grep -q 'q4-protocol.txt' "$work/$page.txt" || fail "man $page does not name q4-protocol.txt"
done
options=$("$q4" --help | grep -E '^  -' | grep -oE -- '--[a-z-]+' | sort -u)
[[ $(wc -w <<<"$options") -ge 8 ]] || fail "q4 --help names only: $options"
for option in $options; do
    grep -qE "^ +$option( |,|$)" "$work/q4.txt" || fail "man q4 does not explain $option"
done
commands=$("$teacher" --help | awk '$1 == "q4-teacher" && $2 ~ /^[a-z]/ {print $2}' | sort -u)
[[ $(wc -w <<<"$commands") -ge 4 ]] || fail "q4-teacher --help names only: $commands"
for command in $commands; do
    grep -qE "^ +$command( |$)" "$work/q4-teacher.txt" || fail "man q4-teacher does not explain $command"
done
echo "ok"
