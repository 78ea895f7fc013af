# The end-to-end scripts' own tally, sourced by them: `fail` and `pass` print one line per
# check, and $failures counts what failed, for the script's last line to turn into its
# status.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
