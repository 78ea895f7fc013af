#!/usr/bin/env bash
# Whole runs of q4 --script --record through the title, the variant prompt with its help
# and error dialogs, the group choice and the printer question.
set -euo pipefail
export LC_ALL=C.UTF-8
q4=$1
teacher=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Row $2 of frame file $1 starts with the text $3 at column $4 (1-based).
row_has() {
    local line pad
    line=$(sed -n "${2}p" "$1")
    pad=$(printf '%*s' $(($4 - 1)) '')
    [[ $line == "$pad$3"* ]] || fail "$1 row $2: expected '$3' at column $4, got '$line'"
}

# The attribute byte of column $3, row $2 of attribute file $1.
attr_is() {
    local got
    got=$(sed -n "${2}p" "$1" | cut -c$((2 * $3 - 1))-$((2 * $3)))
    [[ $got == "$4" ]] || fail "$1 row $2 column $3: attribute $got, expected $4"
}

# 1. Title, help, wrong variant with its help, a valid variant, printing on; n leaves at
# the body choice.
printf '%s\n' "" "s" "" "0" "s" "" "c" "07" "y" "" "n" > run1.txt
SOURCE_DATE_EPOCH=1798200000 "$q4" --script run1.txt --record rec1 --printer protocol.txt ||
    fail "run 1 ended with $?"
frames=$(ls rec1/*.txt | grep -c '/[0-9]*\.txt$')
[[ $frames == 11 ]] || fail "run 1: $frames frames, expected 11"
for f in rec1/[0-9]*.txt; do
    [[ $(wc -l < "$f") == 25 ]] || fail "$f has not 25 lines"
    while IFS= read -r line; do
        [[ ${#line} == 80 ]] || fail "$f: a line of ${#line} characters"
    done < "$f"
    a=${f%.txt}.attr
    [[ $(wc -l < "$a") == 25 ]] || fail "$a has not 25 lines"
    grep -qvE '^[0-9a-f]{160}$' "$a" && fail "$a: a line that is not 160 hex digits"
done
expected_events='frame 0001 text
input 
frame 0002 text
input s
frame 0003 text
input 
frame 0004 text
input 0
beep 300 500
frame 0005 text
input s
frame 0006 text
input 
beep 300 500
frame 0007 text
input c
frame 0008 text
input 07
frame 0009 text
input y
frame 0010 text
input 
frame 0011 text
input n
end 0'
[[ $(cat rec1/events.txt) == "$expected_events" ]] || fail "run 1 events: $(cat rec1/events.txt)"
row_has rec1/0001.txt 23 'Нажмите "ENTER".' 31
attr_is rec1/0001.attr 23 39 df
row_has rec1/0002.txt 6 'Введите номер варианта:' 25
attr_is rec1/0002.attr 6 25 3f
row_has rec1/0003.txt 5 'Помощь при вводе номера варианта.' 20
attr_is rec1/0003.attr 5 20 74
attr_is rec1/0003.attr 7 20 71
row_has rec1/0005.txt 9 'Ошибка при вводе номера варианта.' 25
attr_is rec1/0005.attr 9 25 4e
row_has rec1/0005.txt 23 'Помощь:                  Продолжить:' 11
row_has rec1/0006.txt 5 'Помощь в исправлении ошибки при вводе номера варианта.' 11
row_has rec1/0009.txt 11 'Если во время работы программы Вы будете' 20
row_has rec1/0010.txt 10 'Включите принтер. Если  клавиша' 23
attr_is rec1/0010.attr 14 29 bf
printf '    Вариант  7.\n    Печать результатов. \n\n    Начало работы: 2026-12-25 12:00:00 UTC; версия %s; режим: экзамен.\n\n    Конец работы: ученик вышел из программы.\n' \
    "$("$q4" --version | cut -d' ' -f2)" > want_protocol.txt
cmp -s protocol.txt want_protocol.txt || fail "protocol: $(cat protocol.txt)"

# 2. With a group file: the group choice comes between the variant and the printer.
"$teacher" groupfile --key1 123 --key2 -45 --out q-4.dat ТМ-11 ТМ-12 > /dev/null
[[ $("$teacher" codes q-4.dat | wc -l) == 3 ]] || fail "codes: not a header and two rows"
printf '%s\n' "" "7" "" "Y" "" "n" > run2.txt
"$q4" --script run2.txt --record rec2 --printer protocol2.txt || fail "run 2 ended with $?"
row_has rec2/0003.txt 8 ' ТМ-11' 11
attr_is rec2/0003.attr 8 11 4f
attr_is rec2/0004.attr 8 21 4f
row_has rec2/0005.txt 11 'Если во время работы программы Вы будете' 20
[[ ! -e protocol2.txt ]] || fail "run 2 printed without printing chosen"
rm q-4.dat

# 3. A printer file in a missing folder is a printer not connected; n leaves, and the
# block that waited for the printer is missing: status 74 with it named.
printf '%s\n' "" "7" "н" "" "n" > run3.txt
set +e
"$q4" --script run3.txt --record rec3 --printer missing/p.txt 2> err3.txt
status=$?
set -e
[[ $status == 74 ]] || fail "run 3 ended with $status, expected 74"
[[ $(cat err3.txt) == 'q4: the protocol misses the block "Вариант  7.": the printer is not connected' ]] ||
    fail "run 3 said: $(cat err3.txt)"
row_has rec3/0005.txt 10 'Принтер не подключен. Подключите принтер.' 19
row_has rec3/0005.txt 15 'Для выхода из программы нажмите клавишу "n", затем "ENTER"' 11
[[ ! -e missing ]] || fail "run 3 created the missing folder"
[[ $(tail -n 1 rec3/events.txt) == "end 74" ]] || fail "run 3 did not end with status 74"

# 4. A script that runs out: status 3 and the message.
printf '\n' > run4.txt
set +e
"$q4" --script run4.txt --record rec4 2> err4.txt
status=$?
set -e
[[ $status == 3 ]] || fail "run 4 ended with $status, expected 3"
grep -qx 'q4: script ended' err4.txt || fail "run 4 said: $(cat err4.txt)"
[[ $(tail -n 1 rec4/events.txt) == "end 3" ]] || fail "run 4 events: $(cat rec4/events.txt)"
[[ -e rec4/0002.txt ]] || fail "run 4: the prompt was not recorded before the script ran out"
echo "ok"
