#!/bin/sh
# Starts the suite for a student: makes the student's own working directory,
# puts the tests' data files into it and starts the title program there.
# The answer files are copied only when missing, so a rebuild or a new
# version never wipes a student's answers.
set -eu

# The suite lies beside this file itself, also when started through a link.
self=$(readlink -f -- "$0")
suite=$(CDPATH='' cd -- "$(dirname -- "$self")" && pwd)
data_home=${XDG_DATA_HOME:-}
# A relative XDG_DATA_HOME is not to be used, as the base directory rules say.
case $data_home in /*) ;; *) data_home="${HOME:?is not set, so there is no place for the answers}/.local/share" ;; esac
work="$data_home/pacemark"

mkdir -p -- "$work"
# Each test of the catalogue lists the files the build made for it.
for list in "$suite"/*.files; do
  [ -f "$list" ] || continue
  while read -r kind file; do
    case $kind in
      data) cp -f -- "$suite/$file" "$work/$file" ;;
      answers) [ -e "$work/$file" ] || cp -- "$suite/$file" "$work/$file" ;;
    esac
  done <"$list"
done

cd -- "$work"
exec "$suite/TITLR5"
