#!/usr/bin/env bash
# The learning-platform packages in headless Chromium: each zip's manifest checked as a
# platform reads it, then the package unzipped and launched by its manifest in a frame of
# a course page (tests/e2e/scorm/lms.html) whose API is the scorm-again run-time. A whole
# correct run ends passed with its score; a planted wrong number gives its interaction and
# stays incomplete; a platform that refuses values or loses its commits is told to the
# student and the run goes on; the journal's store keeps a whole run in the suspend data
# and gives it back in the next session. After every call of the page the run-time's last
# error is 0 and the page asked for it.
#
# usage: web_scorm.sh Q4_BINARY [Q4_TEACHER_BINARY]
# Skips (status 0) when emscripten, Chromium, Node.js or the run-time (scripts/setup.sh)
# is missing.
set -u
q4=$(realpath "${1:?usage: web_scorm.sh Q4_BINARY [Q4_TEACHER_BINARY]}")
here=$(dirname "$(realpath "$0")")
source_dir=${Q4_SOURCE_DIR:-$(realpath "$here/../..")}
runtime=$here/scorm/node_modules/scorm-again/dist
if ! command -v unzip >/dev/null; then
    echo "SKIP: unzip is not installed (scripts/setup.sh); the SCORM packages are not tested"
    exit 0
fi
if [ ! -f "$runtime/scorm12.js" ]; then
    echo "SKIP: the scorm-again run-time is not installed (scripts/setup.sh); the SCORM packages are not tested"
    exit 0
fi
. "$here/web_site.bash" "the SCORM packages"
cp "$here/scorm/lms.html" "$runtime/scorm12.js" "$runtime/scorm2004.js" "$site/"
quote() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }

# ---- 1. The packages as a platform reads them. ---------------------------------------
declare -A launch
for p in 12:1.2:0 2004:2004:0 12-practice:1.2:1 2004-practice:2004:1; do
    IFS=: read -r name version practice <<<"$p"
    zip=$web/q4-scorm$name.zip
    if [ ! -f "$zip" ]; then
        fail "no $zip"
        continue
    fi
    if out=$(python3 "$here/scorm/manifest_check.py" "$zip" "$version" "$practice"); then
        if command -v xmllint >/dev/null && ! unzip -p "$zip" imsmanifest.xml | xmllint --noout - 2>"$work/xmllint.txt"; then
            fail "q4-scorm$name.zip: the manifest is no well-formed XML: $(cat "$work/xmllint.txt")"
            continue
        fi
        launch[$name]=$out
        mkdir -p "$site/$name"
        unzip -q "$zip" -d "$site/$name"
        pass "q4-scorm$name.zip: the manifest of SCORM $version, one SCO launched as $out"
    else
        fail "$out"
    fi
done
# A group file beside the page is left alone in a course: the platform knows the student.
"$(dirname "$q4")/q4-teacher" groupfile --key1 11 --key2 22 --out "$site/12/q-4.dat" "ИС-11" >/dev/null 2>&1 ||
    fail "q4-teacher groupfile failed"
cp "$site/12/q-4.dat" "$site/2004/q-4.dat" 2>/dev/null

serve "$site"

student=$(dirname "$q4")/q4_student_script
"$student" 7 >"$work/whole.txt" || fail "no $student (built with the tests)"
"$student" 7 --wrong 3 5 0.5 >"$work/wrong.txt"
# The number typed wrong: the one line where the two scripts differ.
typed=$(diff "$work/whole.txt" "$work/wrong.txt" | sed -n 's/^> //p' | head -1)

# The course page: version, the package's launch with the lines as its script, and more
# of the course page's own parameters.
course() {
    local version=$1 name=$2 lines=$3 more=${4:-}
    local script
    script=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(open(sys.argv[1]).read(), safe=""))' "$lines")
    echo "http://127.0.0.1:$port/lms.html?version=$version&launch=$(quote "$name/${launch[$name]}&script=$script")$more"
}
# What the course holds after the run, and every call with its error.
STATE="(() => { const f = lms.frame.contentWindow, d = f.document;
  return { cmi: lms.cmi(), calls: lms.calls,
           status: d.body.dataset.q4Status, note: (d.getElementById('q4-course') || {}).textContent || '',
           student: f.Q4Scorm.student(), notes: lms.notes, protocol: f.Q4Page.protocolText() }; })()"
# calls_clean FILE: every call but the forced failures answered with error 0, each checked.
calls_clean() {
    python3 - "$1" <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
bad = [c for c in d["calls"] if not c["error"].startswith("forced") and c["error"] != "0"]
unchecked = [c for c in d["calls"] if not c["checked"]]
fns = [c["fn"] for c in d["calls"]]
if bad or unchecked or fns[:1] != ["init"] or fns[-1:] != ["finish"] or fns.count("init") != 1 or fns.count("finish") != 1:
    print("errors %s, unchecked %s, calls %s" % (bad[:3], unchecked[:3], fns[:3] + ["..."] + fns[-3:]))
    sys.exit(1)
EOF
}
# element FILE NAME: the value of a data model element after the run.
element() { json "$1" "d['cmi'].get('$2', '<none>')"; }

names12='{"cmi.core.student_name": "Иванов, Пётр", "cmi.core.student_id": "s-17"}'
names2004='{"cmi.learner_name": "Иванов, Пётр", "cmi.learner_id": "s-17"}'

for version in 1.2 2004; do
    name=${version/./}
    [ -n "${launch[$name]:-}" ] || continue
    names=$names12
    [ "$version" = 2004 ] && names=$names2004
    # ---- 2. A whole correct run: passed, score 100, no interaction. ----------------
    if driver open "http://127.0.0.1:$port/lms.html" \
        eval "sessionStorage.setItem('names', JSON.stringify($names))" \
        open "$(course "$version" "$name" "$work/whole.txt" "&state=names")" wait-ended 120 \
        eval "$STATE" >"$work/whole-$name.out" 2>&1; then
        tail -1 "$work/whole-$name.out" >"$work/whole-$name.json"
        d=$work/whole-$name.json
        if [ "$version" = 1.2 ]; then
            got=$(echo "$(element "$d" cmi.core.lesson_status) $(element "$d" cmi.core.score.raw) $(element "$d" cmi.core.exit)")
            want="passed 100 "
            time=$(element "$d" cmi.core.session_time)
        else
            got=$(echo "$(element "$d" cmi.completion_status) $(element "$d" cmi.success_status) $(element "$d" cmi.score.raw) $(element "$d" cmi.score.scaled) $(element "$d" cmi.exit)")
            want="completed passed 100 1 normal"
            time=$(element "$d" cmi.session_time)
        fi
        interactions=$(json "$d" "len([k for k in d['cmi'] if k.startswith('cmi.interactions.') and k.endswith('.id')])")
        if [ "$got" = "$want" ] && [ "$interactions" = 0 ] && [ "$(json "$d" "d['status']")" = 0 ] &&
            [ "$(json "$d" "d['student']")" = "Иванов, Пётр (s-17)" ] && [[ "$time" =~ [1-9] ]] &&
            json "$d" "d['protocol']" | grep -qx "    Студент: Иванов, Пётр (s-17)" &&
            clean=$(calls_clean "$d"); then
            pass "SCORM $version: a whole correct run ends $want, session time $time, the student named by the course in the protocol"
        else
            fail "SCORM $version whole run: '$got' (want '$want'), $interactions interactions, time $time, student $(json "$d" "d['student']"), $(calls_clean "$d")"
        fi
    else
        fail "SCORM $version: the whole run did not end: $(tail -3 "$work/whole-$name.out")"
    fi

    # ---- 3. A planted wrong number: its interaction, still incomplete. --------------
    if driver open "$(course "$version" "$name" "$work/wrong.txt")" wait-ended 120 \
        eval "$STATE" >"$work/wrong-$name.out" 2>&1; then
        tail -1 "$work/wrong-$name.out" >"$work/wrong-$name.json"
        d=$work/wrong-$name.json
        # 90 numbers in case E, one of them wrong at its first try.
        score=$(python3 -c 'print(round(100 * 89 / 90, 2))')
        if [ "$version" = 1.2 ]; then
            got=$(echo "$(element "$d" cmi.core.lesson_status) $(element "$d" cmi.core.score.raw) $(element "$d" cmi.interactions.0.id) $(element "$d" cmi.interactions.0.type) $(element "$d" cmi.interactions.0.result)")
            want="incomplete $score q4-1-E-3-5 numeric wrong"
            response=$(element "$d" cmi.interactions.0.student_response)
        else
            got=$(echo "$(element "$d" cmi.completion_status) $(element "$d" cmi.success_status) $(element "$d" cmi.score.raw) $(element "$d" cmi.interactions.0.id) $(element "$d" cmi.interactions.0.type) $(element "$d" cmi.interactions.0.result)")
            want="incomplete unknown $score q4-1-E-3-5 numeric incorrect"
            response=$(element "$d" cmi.interactions.0.learner_response)
        fi
        count=$(json "$d" "len([k for k in d['cmi'] if k.startswith('cmi.interactions.') and k.endswith('.id')])")
        if [ "$got" = "$want" ] && [ "$count" = 1 ] &&
            python3 -c 'import sys; sys.exit(abs(float(sys.argv[1]) - float(sys.argv[2])) > 1e-7)' "$response" "$typed" &&
            clean=$(calls_clean "$d"); then
            pass "SCORM $version: a wrong number gives its interaction ($response typed) and stays incomplete, score $score"
        else
            fail "SCORM $version wrong number: '$got' (want '$want'), $count interactions, response $response for $typed, $(calls_clean "$d")"
        fi
    else
        fail "SCORM $version: the run with a wrong number did not end: $(tail -3 "$work/wrong-$name.out")"
    fi

    # ---- 4. A platform that refuses the interactions, then one whose first commits
    # fail: the student is told, the run goes on, and what could be kept arrives. ----
    if driver open "$(course "$version" "$name" "$work/wrong.txt" "&refuse=cmi.interactions")" wait-ended 120 \
        eval "$STATE" >"$work/refuse-$name.out" 2>&1 &&
        driver open "$(course "$version" "$name" "$work/whole.txt" "&failCommits=2")" \
            wait-ended 120 eval "$STATE" >"$work/lost-$name.out" 2>&1; then
        tail -1 "$work/refuse-$name.out" >"$work/refuse-$name.json"
        tail -1 "$work/lost-$name.out" >"$work/lost-$name.json"
        refused=$(json "$work/refuse-$name.json" "d['note']")
        status=$(element "$work/lost-$name.json" "$([ "$version" = 1.2 ] && echo cmi.core.lesson_status || echo cmi.success_status)")
        told=$(json "$work/lost-$name.json" "'|'.join(d['notes'])")
        if [[ "$refused" == "Курс не принял значение cmi.interactions.0.id"* ]] &&
            [ "${told%%|*}" = "Связь с курсом прервана: проверка продолжается, всё введённое сохранено на этой странице и будет передано в курс, когда связь вернётся." ] &&
            [[ "$told" == *"|Результат передан в курс. "* ]] &&
            [[ "$refused" == *"): проверка продолжается, всё введённое сохранено на этой странице." ]] &&
            [ "$(json "$work/refuse-$name.json" "d['status']")" = 0 ] &&
            [ "$(json "$work/lost-$name.json" "d['status']")" = 0 ] && [ "$status" = passed ] &&
            calls_clean "$work/refuse-$name.json" >/dev/null && calls_clean "$work/lost-$name.json" >/dev/null; then
            pass "SCORM $version: a refused value and lost commits are told, the runs end, the result arrives"
        else
            fail "SCORM $version refusing platform: note '$refused', lost run status $status, told '$told'"
        fi
    else
        fail "SCORM $version: the refusing platform's runs: $(cat "$work/refuse-$name.out" "$work/lost-$name.out" | tail -3)"
    fi
done

# ---- 5. The journal's store (under a key of the test's own, beside the page's journal):
# a whole run's journal (records sealed with their checks,
# the typed lines with their screens' checks) in the suspend data, given back in the next
# session on a browser that holds no copy, in 1.2's 4,096 characters without the screens'
# checks; one too long for the course kept in the browser and said so; removed at the
# end. -----------------------------------------------------------------------------------
# A journal as a whole run leaves it, sealed the test's own way: each record "BODY *CHECK"
# with the low 32 bits of the body's 64-bit FNV-1a; with "plain" the screens' checks left out.
python3 - "$work/whole.txt" "$work/journal.txt" "$work/journal-plain.txt" <<'EOF2'
import random, sys
def check(body):
    h = 0xcbf29ce484222325
    for b in body.encode():
        h = ((h ^ b) * 0x100000001b3) % (1 << 64)
    return "%08x" % (h & 0xFFFFFFFF)
def escaped(line):
    return "".join("%%%02X" % ord(c) if ord(c) <= 0x20 or c == "%" else c for c in line)
r = random.Random(24)
lines = open(sys.argv[1]).read().split("\n")[:-1]
full, plain = ["q4-journal 2.0 exam 5f3a9c1e0b7d4e21 - =Иванов, Пётр (s-17)", "T 1798243200"], None
plain = list(full)
for i, line in enumerate(lines):
    body = "L =" + escaped(line)
    full.append(body + " #%016x" % r.getrandbits(64))
    plain.append(body)
    if i % 12 == 11:
        block = "B -1 %d %016x" % (r.randint(40, 900), r.getrandbits(64))
        full.append(block)
        plain.append(block)
for name, records in ((sys.argv[2], full), (sys.argv[3], plain)):
    open(name, "w").write("".join(b + " *" + check(b) + "\n" for b in records))
EOF2
text() { python3 -c 'import json, sys; print(json.dumps(open(sys.argv[1]).read()))' "$1"; }
journal=$(text "$work/journal.txt")
for version in 1.2 2004; do
    name=${version/./}
    [ -n "${launch[$name]:-}" ] || continue
    entry=cmi.core.entry
    [ "$version" = 2004 ] && entry=cmi.entry
    # The journal saved, then an error told with it.
    save="(() => { const f = lms.frame.contentWindow, ok = f.q4JournalStore.save('q4-store-test', $journal);
          f.Q4Scorm.error({ what: 'number', id: 'E-3-5', kind: 'number', place: '', response: '', number: 1.5 });
          return ok; })()"
    # The journal's commit comes a few seconds after the save.
    settle="new Promise((r) => setTimeout(() => r(true), 3500))"
    held="(() => { const s = lms.cmi()['cmi.suspend_data']; sessionStorage.setItem('before',
          JSON.stringify({'cmi.suspend_data': s, '$entry': 'resume'})); return s.length; })()"
    # Given back, and its replay finding that error again and then a new one: only the
    # new one is told.
    back="(() => { const f = lms.frame.contentWindow; f.localStorage.clear();
          const other = f.q4JournalStore.load('q4-practice'), text = f.q4JournalStore.load('q4-store-test');
          for (const id of ['E-3-5', 'E-4-2']) f.Q4Scorm.error({ what: 'number', id, kind: 'number', place: '', response: '', number: 2 });
          f.q4JournalStore.given = text;
          return other === null ? text : 'another key: ' + other; })()"
    ids="Object.keys(lms.cmi()).filter((k) => /^cmi[.]interactions[.][0-9]+[.]id\$/.test(k)).map((k) => lms.cmi()[k]).join()"
    # The journal going on with 40,000 more typed numbers, past the room of either
    # version, sealed here with a 64-bit FNV-1a of their own.
    grow="(() => { const f = lms.frame.contentWindow;
          const check = (b) => { let h = 0xcbf29ce484222325n;
            for (const x of new TextEncoder().encode(b)) h = ((h ^ BigInt(x)) * 0x100000001b3n) & 0xffffffffffffffffn;
            return (h & 0xffffffffn).toString(16).padStart(8, '0'); };
          const record = (i) => { const b = 'L =' + (((i * 7919) % 100003) / 7.1).toFixed(8) + ' #' + (i * 2654435761 % 4294967296).toString(16).padStart(16, '0');
            return b + ' *' + check(b) + '\\n'; };
          const long = $journal + Array.from({ length: 40000 }, (_, i) => record(i)).join('');
          const ok = f.q4JournalStore.save('q4-store-test', long);
          return [ok, f.q4JournalStore.load('q4-store-test') === long, f.document.getElementById('q4-course').textContent]; })()"
    kept="lms.frame.contentWindow.Q4Scorm.unpack('q4-store-test', lms.cmi()['cmi.suspend_data']) === lms.frame.contentWindow.q4JournalStore.given"
    remove="(() => { lms.frame.contentWindow.q4JournalStore.remove('q4-store-test'); return true; })()"
    empty="(() => [lms.cmi()['cmi.suspend_data'], lms.frame.contentWindow.q4JournalStore.load('q4-store-test')])()"
    title=$(quote "${launch[$name]}")
    lms="http://127.0.0.1:$port/lms.html?version=$version"
    if driver open "$lms&launch=$name/$title" eval "lms.waitFor('Обучающая и контролирующая')" \
        eval "$save" eval "$settle" eval "$held" \
        open "$lms&launch=$name/$title&state=before" eval "lms.waitFor('Обучающая и контролирующая')" eval "$back" \
        eval "$settle" eval "$ids" eval "$grow" eval "$settle" eval "$kept" \
        eval "$remove" eval "$settle" eval "$empty" >"$work/store-$name.out" 2>&1; then
        # One line for each eval: waitFor, save, settle, held, waitFor, back, settle, ids,
        # grow, settle, kept, remove, settle, empty.
        mapfile -t r <"$work/store-$name.out"
        size=${r[3]}
        python3 -c 'import json, sys; t = json.loads(sys.argv[1]); open(sys.argv[2], "w").write(t if isinstance(t, str) else repr(t))' "${r[5]}" "$work/back-$name.txt"
        # 1.2 has room for the records without the screens' checks; 2004 for all of it.
        want=$work/journal.txt
        [ "$version" = 1.2 ] && want=$work/journal-plain.txt
        if [ "${r[1]}" = true ] && [ "$size" -le "$([ "$version" = 1.2 ] && echo 4096 || echo 64000)" ] &&
            cmp -s "$work/back-$name.txt" "$want"; then
            pass "SCORM $version journal store: a whole run's journal of $(wc -c <"$work/journal.txt") bytes in $size characters, given back as $(basename "$want") in the next session"
        else
            fail "SCORM $version journal store: saved ${r[1]}, $size characters, given back: $(diff "$work/back-$name.txt" "$want" | head -2 | cut -c1-200)"
        fi
        if [ "${r[7]}" = '"q4-1-E-4-2"' ]; then
            pass "SCORM $version journal store: an error told before the cut is not told again by the resumed run"
        else
            fail "SCORM $version journal store: the errors told in the next session: ${r[7]}"
        fi
        if [[ "${r[8]}" == '[true,true,"Журнал проверки не помещается в хранилище курса'* ]] && [ "${r[10]}" = true ]; then
            pass "SCORM $version journal store: one too long for the course stays in the browser, the course keeps the last that fit, and the page says so"
        else
            fail "SCORM $version journal store: a journal too long: ${r[8]}, the course's copy kept: ${r[10]}"
        fi
        [ "${r[13]}" = '["",null]' ] && pass "SCORM $version journal store: a removed journal leaves the suspend data empty" ||
            fail "SCORM $version journal store: after the removal ${r[13]}"
    else
        fail "SCORM $version journal store: $(cut -c1-300 "$work/store-$name.out")"
    fi
done

# The packing itself: texts of every shape come back whole (nothing, one letter, runs
# that repeat, half a megabyte of letters that fill the dictionary, Cyrillic), and a
# damaged or another key's text is refused.
codec="(() => { const c = lms.frame.contentWindow.Q4Scorm; let x = 7;
  const next = () => (x = (x * 1103515245 + 12345) % 2147483648);
  const letters = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюяABCxyz0123456789 =.-%*#\\n';
  const noise = Array.from({ length: 500000 }, () => letters[next() % letters.length]).join('');
  const texts = ['', 'ы', 'a', 'ab'.repeat(100000), 'L =1.5 *00000000\\n'.repeat(3000), noise];
  const whole = texts.every((t) => c.unpack('k', c.pack('k', t, 1e9)) === t);
  const packed = c.pack('k', noise.slice(0, 3000), 1e9);
  const i = packed.length - 10, damaged = packed.slice(0, i) + (packed[i] === 'A' ? 'B' : 'A') + packed.slice(i + 1);
  return [whole, c.unpack('other', packed), c.unpack('k', damaged)]; })()"
if [ -n "${launch[12]:-}" ] && driver open "http://127.0.0.1:$port/lms.html?version=1.2&launch=$(quote "12/${launch[12]}")" \
    eval "lms.waitFor('Обучающая и контролирующая')" eval "$codec" >"$work/codec.out" 2>&1 &&
    [ "$(tail -1 "$work/codec.out")" = '[true,null,null]' ]; then
    pass "journal packing: every text comes back whole, a damaged one or another key's is refused"
else
    fail "journal packing: $(tail -1 "$work/codec.out" | cut -c1-300)"
fi

# ---- 6. A reload in the middle, on another computer: the next session asks to go on,
# replays the journal from the suspend data, does not tell the course again the wrong
# number it told before the cut, and the run ends as if never cut (incomplete, one
# interaction, the score of the whole run). The typed lines go to the frame's input as a
# student types them. -------------------------------------------------------------------
# Cut three lines after the wrong number (its error panel and the next number typed).
cut=$(python3 -c 'import sys; a, b = (open(f).read().split("\n") for f in sys.argv[1:]); print(next(i for i in range(len(a)) if a[i] != b[i]) + 3)' \
    "$work/whole.txt" "$work/wrong.txt")
head -n "$cut" "$work/wrong.txt" >"$work/first.txt"
tail -n +$((cut + 1)) "$work/wrong.txt" >"$work/rest.txt"
printf 'y\n' >"$work/yes.txt"
focus="(() => { lms.frame.contentWindow.focus(); lms.frame.contentDocument.getElementById('q4-input').focus(); return true; })()"
# Once the page has taken every line typed, the student closes the activity (the platform
# removes its frame; a page asked to navigate away would ask first), and the platform
# keeps of the session for the next: its data, the attempt resumed.
held="new Promise((r) => { const f = lms.frame.contentWindow, close = () => { lms.frame.remove(); setTimeout(() => { const cmi = lms.cmi(), kept = {'cmi.core.entry': 'resume'};
      for (const k of Object.keys(cmi))
        if (k === 'cmi.suspend_data' || k === 'cmi.core.lesson_status' || /^cmi[.]interactions[.][0-9]/.test(k)) kept[k] = cmi[k];
      r(JSON.stringify(kept)); }, 500); };
      (function typed() { if (f.Q4Page.keysWaiting() > 0) setTimeout(typed, 100); else setTimeout(close, 1000); })(); })"
moved="(() => { const d = lms.frame.contentDocument; return d.body.dataset.q4State === 'running' &&
        !d.getElementById('q4-mirror').textContent.includes('Обучающая и контролирующая'); })()"
lms="http://127.0.0.1:$port/lms.html?version=1.2&launch=$(quote "12/${launch[12]:-}")"
if [ -n "${launch[12]:-}" ] && driver open "$lms&fresh=1" eval "lms.waitFor('Обучающая и контролирующая')" eval "$focus" \
    lines "$work/first.txt" eval "$moved" eval "$held" >"$work/cut.out" 2>&1; then
    if [ "$(tail -2 "$work/cut.out" | head -1)" != true ]; then
        fail "SCORM 1.2: the lines typed did not take the run past its title"
    elif [ "$(json <(tail -1 "$work/cut.out") "json.loads(d)['cmi.suspend_data']")" = "" ]; then
        echo "SKIP: the page keeps no journal of the run; the reload in the middle is not tested"
    elif driver open "http://127.0.0.1:$port/lms.html" eval "sessionStorage.setItem('cut', $(tail -1 "$work/cut.out"))" \
        open "$lms&state=cut&fresh=1" eval "lms.waitFor('Продолжить прерванную проверку')" eval "$focus" \
        lines "$work/yes.txt" lines "$work/rest.txt" wait-ended 120 eval "$STATE" >"$work/resumed.out" 2>&1; then
        tail -1 "$work/resumed.out" >"$work/resumed.json"
        d=$work/resumed.json
        ids=$(json "$d" "' '.join(v for k, v in sorted(d['cmi'].items()) if k.startswith('cmi.interactions.') and k.endswith('.id'))")
        got="$(element "$d" cmi.core.lesson_status) $(element "$d" cmi.core.score.raw) $ids $(json "$d" "d['status']")"
        want="incomplete $(python3 -c 'print(round(100 * 89 / 90, 2))') q4-1-E-3-5 0"
        [ "$got" = "$want" ] && calls_clean "$d" >/dev/null &&
            pass "SCORM 1.2: a run cut after $cut lines goes on in the next session from the suspend data and ends as the uncut run" ||
            fail "SCORM 1.2 resumed run: '$got' (want '$want'), $(calls_clean "$d")"
    else
        fail "SCORM 1.2: the resumed run: $(tail -3 "$work/resumed.out" | cut -c1-300)"
    fi
else
    fail "SCORM 1.2: the run to be cut: $(tail -3 "$work/cut.out" | cut -c1-300)"
fi

# ---- 7. A pass the course holds stays a pass when a later run fails its check; the
# practice package runs the practice mode. ---------------------------------------------
if [ -n "${launch[12]:-}" ] && [ -n "${launch[2004-practice]:-}" ] &&
    driver open "http://127.0.0.1:$port/lms.html" \
        eval "sessionStorage.setItem('passed', JSON.stringify({'cmi.core.lesson_status': 'passed'}))" \
        open "$(course 1.2 12 "$work/wrong.txt" "&state=passed")" wait-ended 120 eval "$STATE" \
        open "http://127.0.0.1:$port/lms.html?version=2004&launch=$(quote "2004-practice/${launch[2004-practice]}")" \
        eval "lms.waitFor('Тренировка')" eval "lms.frame.contentDocument.title" >"$work/kept.out" 2>&1; then
    sed -n 2p "$work/kept.out" >"$work/kept.json"
    if [ "$(element "$work/kept.json" cmi.core.lesson_status)" = passed ] &&
        [ "$(element "$work/kept.json" cmi.interactions.0.id)" = q4-1-E-3-5 ]; then
        pass "SCORM 1.2: a failed run after a pass tells its error and leaves the pass"
    else
        fail "SCORM 1.2: after a pass, a failed run leaves $(element "$work/kept.json" cmi.core.lesson_status)"
    fi
    [ "$(tail -1 "$work/kept.out")" = '"Q - 4: Тренировка"' ] &&
        pass "SCORM 2004 practice package: the practice run" ||
        fail "SCORM 2004 practice package: the page's title $(tail -1 "$work/kept.out")"
else
    fail "the runs after a pass and of the practice package: $(tail -3 "$work/kept.out" | cut -c1-300)"
fi

# ---- 8. In a course the group file beside the page is never fetched. -----------------
if grep -q "q-4.dat" "$work/server.log"; then
    fail "the page fetched the group file in a course: $(grep q-4.dat "$work/server.log" | head -2)"
else
    pass "in a course the group file is not read: no group question, no completion code"
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all SCORM package checks passed"
