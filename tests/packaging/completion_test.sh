#!/usr/bin/env bash
# The bash completion offers the subcommands, each one's own options, the
# formats after --format and file names after --output.
# Usage: completion_test.sh COMPLETION_SCRIPT
set -euo pipefail
source "$1"
cd "$(mktemp -d)"
touch report-draft.html ana.json
failures=0
expect() {
  local line=$1 want=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pacemark
  local got="${COMPREPLY[*]}"
  if [[ $got != "$want" ]]; then
    echo "\"$line\": offered \"$got\", expected \"$want\"" >&2
    failures=$((failures + 1))
  fi
}
expect "pacemark " "where export report class --time --screen-reader --help --version -V"
expect "pacemark --time " "1.5 2 standard"
expect "pacemark --s" "--screen-reader"
expect "pacemark ex" "export"
expect "pacemark export --f" "--format"
expect "pacemark export --format " "csv json"
expect "pacemark export --format j" "json"
expect "pacemark where " "--help"
expect "pacemark report --output rep" "report-draft.html"
expect "pacemark report -o rep" "report-draft.html"
expect "pacemark report --o" "--output"
expect "pacemark class an" "ana.json"
exit $((failures > 0))
