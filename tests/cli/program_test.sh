#!/usr/bin/env bash
# The programs as a user runs them: init, demo, a headless run with dump and screenshot, and a start
# that cannot go on. Usage: program_test.sh VELMORA QUENLO
set -euo pipefail
velmora=$1
quenlo=$2
export QT_QPA_PLATFORM=offscreen
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A new office, as a board machine's set-up makes it: its flags and logo, files for its user alone, a
# board with no failure mark and nothing in the journal. (The shell's umask would let everyone read.)
(umask 022 && "$velmora" init --root "$root" >/dev/null)
[ -f "$root/tavorin/config.ini" ] && [ -f "$root/tavorin/PARAM.mdb" ] && [ -f "$root/tavorin/paramtnd.mdb" ] ||
    fail "init made no program folder"
[ -s "$root/tavorin/drapeaux/EUR.jpg" ] && [ -s "$root/tavorin/drapeaux/grands/NOK.jpg" ] &&
    [ -s "$root/tavorin/logo.bmp" ] || fail "init gave the office no flags or logo"
for f in tavorin/site.ini tavorin/config.ini tavorin/PARAM.mdb tavorin/drapeaux/EUR.jpg; do
    [ "$(stat -c %a "$root/$f")" = 640 ] || fail "$f is $(stat -c %a "$root/$f"), not 640"
done
for d in tavorin tavorin/drapeaux tavorin/AffichageCours; do
    [ "$(stat -c %a "$root/$d")" = 750 ] || fail "$d is $(stat -c %a "$root/$d"), not 750"
done
"$velmora" --root "$root" --after 2000 --dump "$root/new.json" >/dev/null
grep -q '"failure": false' "$root/new.json" || fail "a new office's board shows the failure mark"
[ ! -s "$root/tavorin/journal.log" ] || fail "a new office's board journaled: $(head -3 "$root/tavorin/journal.log")"
echo "office line" > "$root/tavorin/config.ini"
"$velmora" init --root "$root" | grep -q "conservé  C:\\\\tavorin\\\\config.ini" || fail "init did not report the kept file"
[ "$(cat "$root/tavorin/config.ini")" = "office line" ] || fail "init overwrote config.ini"

rm -rf "$root" && mkdir -p "$root"
"$velmora" demo --root "$root" >/dev/null
[ -s "$root/tavorin/drapeaux/EUR.jpg" ] && [ -s "$root/tavorin/drapeaux/grands/JPY.jpg" ] || fail "demo drew no flags"
[ -s "$root/Program Files/changes/changes.mdb" ] || fail "demo made no back-office file"
head -c 16 "$root/Program Files/changes/changes.mdb" | grep -q "SQLite format 3" && fail "the back-office file is not keyed"

"$velmora" --root "$root" --after 6000 --dump "$root/dump.json" --screenshot "$root/board.png" >/dev/null
grep -q '"form": "form19"' "$root/dump.json" || fail "no form in the dump"
grep -q '"caption": "EUR/MAD ' "$root/dump.json" || fail "the spotlight did not reach EUR in 6 s"
[ "$(head -c 8 "$root/board.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG written"

"$quenlo" --root "$root" --dump "$root/q.json" >/dev/null
grep -q '"edition": "Quenlo"' "$root/q.json" || fail "quenlo dump"

# The screen on request: SIGUSR1 makes a running board write what it shows to C:\tavorin\ecran.png.
"$velmora" --root "$root" 2>/dev/null &
board=$!
# Asked once the board catches the signal (SigCgt holds signal 10), as a person asks a running board.
catches_usr1() { (( 0x$(awk '/^SigCgt:/ {print $2}' "/proc/$board/status") & 0x200 )); }
for _ in $(seq 300); do catches_usr1 && break; sleep 0.1; done
kill -USR1 "$board"
for _ in $(seq 100); do [ -s "$root/tavorin/ecran.png" ] && break; sleep 0.1; done
kill -0 "$board" || fail "SIGUSR1 ended the board"
kill "$board"
wait "$board" || true
[ "$(head -c 8 "$root/tavorin/ecran.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "SIGUSR1 wrote no PNG"

# The price history: the demo's prices are its first changes; the day's customer sheet as a PDF.
today=$(date +%d/%m/%Y)
"$velmora" history --root "$root" --from "$today" --csv "$root/h.csv" >/dev/null || fail "history --csv"
head -1 "$root/h.csv" | grep -q "^time,devise,old_buy,new_buy,old_sell,new_sell,source" || fail "no CSV heading"
grep -q ",EUR," "$root/h.csv" || fail "no EUR change in the history"
"$velmora" history --root "$root" --from 99/99/2026 2>/dev/null && fail "a date that is no day was taken"
# The last day a date can name bounds a search like any other; the year after it is refused.
"$velmora" history --root "$root" --to 31/12/9999 | grep -q "EUR" || fail "history --to 31/12/9999 listed nothing"
"$velmora" history --root "$root" --to 01/01/10000 2>/dev/null && fail "a date past 9999 was taken"
# A moment beyond what the clock reaches is refused before the board starts.
if "$velmora" --root "$root" --after 9223372036854775807 2>"$root/err.txt"; then fail "an endless --after ran"; fi
grep -q "la fin de l'an 9999" "$root/err.txt" || fail "--after: $(cat "$root/err.txt")"
pdf=$("$velmora" print --root "$root" --date "$today") || fail "print --date"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "no PDF at $pdf"

# The kiosk (layout 9, mode L: the demo's keyed back office) writes its page and starts no browser.
printf 'kiosk_browser=none\n' >> "$root/tavorin/site.ini"
sed -i '4s/.*/Modele 9/; 6s/.*/L/' "$root/tavorin/config.ini"
"$velmora" --root "$root" --after 0 >/dev/null || fail "the kiosk start failed"
grep -q '"devise":"EUR"' "$root/tavorin/AffichageCours/index.html" || fail "no rates in the kiosk page"
sed -i '4s/.*/Modele 1/; 6s/.*/N/' "$root/tavorin/config.ini"

# The migration of old parameter files has nothing to convert on an office of this program's own files.
"$velmora" migrate --root "$root" >/dev/null || fail "migrate on SQLite files"
head -c 16 "$root/tavorin/PARAM.mdb" | grep -q "SQLite format 3" || fail "migrate touched a SQLite file"

# A loading without a person whose bank does not answer: the reasons on standard error, status 1.
printf 'bam_url=http://127.0.0.1:1\nbam_banknote_key=0123456789abcdef0123456789abcdef\nhttp_timeout_s=2\n' \
    >> "$root/tavorin/site.ini"
if "$velmora" load bam --root "$root" --date 15/03/2024 2>"$root/err.txt"; then fail "a failed loading exited 0"; fi
grep -q "Erreur durant le t" "$root/err.txt" || fail "load: $(cat "$root/err.txt")"
if "$velmora" central boards --url "postgresql://nobody@127.0.0.1:1/none" 2>"$root/err.txt"; then
    fail "central without a server exited 0"
fi
grep -q "^base centrale injoignable" "$root/err.txt" || fail "central: $(cat "$root/err.txt")"

# A start that cannot go on: the message goes to standard error and the status is not 0.
# The compact build has no layout 4: it says so instead of ending in silence.
sed -i '4s/.*/Modele 4/' "$root/tavorin/config.ini"
if "$quenlo" --root "$root" --after 0 2>"$root/err.txt"; then fail "quenlo on layout 4 exited 0"; fi
grep -q "^Quenlo: Le tableau 4 n'est pas disponible dans cette version" "$root/err.txt" ||
    fail "quenlo layout 4: $(cat "$root/err.txt")"
sed -i '4s/.*/Modele X/' "$root/tavorin/config.ini"
if "$velmora" --root "$root" --after 0 2>"$root/err.txt"; then fail "a bad line 4 did not stop the start"; fi
grep -q "^Velmora: Erreur 13" "$root/err.txt" || fail "message: $(cat "$root/err.txt")"
rm "$root/tavorin/config.ini"
if "$velmora" --root "$root" --after 0 2>"$root/err.txt"; then fail "a missing config.ini did not stop the start"; fi
grep -q "Erreur 53" "$root/err.txt" || fail "message: $(cat "$root/err.txt")"
grep -qF "Pour y créer un bureau : velmora init --root $root" "$root/err.txt" ||
    fail "the message does not say how to make an office: $(cat "$root/err.txt")"
# The same in real time with no display at all: no box waits for a person who is not there.
status=0
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$velmora" --root "$root" 2>"$root/err.txt" ||
    status=$?
[ $status -eq 1 ] || fail "a start with no display and no office ended with $status"
grep -q "Erreur 53" "$root/err.txt" || fail "no display: $(cat "$root/err.txt")"
echo "program tests passed"
