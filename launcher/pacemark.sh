#!/bin/sh
# Starts the suite for a student: makes the student's own working directory,
# puts the tests' data files into it and starts the title program there.
#
# The set-up never leaves a file half written, so neither a second launch
# while a test runs nor a launch killed half way can break a test:
# - a data file is copied under a temporary name and renamed into place, or
#   left alone when it is the same already;
# - an answer file is only ever created, never replaced (a whole temporary
#   copy linked to its name, which fails when the name is taken), so neither
#   a rebuild nor a new version wipes a student's answers. A zero-length one,
#   which only a set-up cut short makes, becomes the initial one again, and
#   the student is told.
set -eu

# The suite lies beside this file itself, also when started through a link.
self=$(readlink -f -- "$0")
suite=$(CDPATH='' cd -- "$(dirname -- "$self")" && pwd)
data_home=${XDG_DATA_HOME:-}
# A relative XDG_DATA_HOME is not to be used, as the base directory rules say.
case $data_home in /*) ;; *) data_home="${HOME:?is not set, so there is no place for the answers}/.local/share" ;; esac
work="$data_home/pacemark"

# What the base directory rules ask of a directory made for the user: the
# user's alone.
(umask 077 && mkdir -p -- "$work")

# One set-up at a time; whatever temporary file is there now was left by one
# that was killed.
exec 9>>"$work/.setup.lock"
flock -w 60 9 || { echo "pacemark: another start of the suite is still setting up $work" >&2; exit 1; }
rm -f -- "$work"/.setup-*

tmp=
trap 'rm -f -- "$tmp"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# A whole copy of the suite's file $1 under a temporary name beside its place.
copy_aside() {
  tmp=$(mktemp -- "$work/.setup-$1.XXXXXX")
  cp -- "$suite/$1" "$tmp"
}

# Each test of the catalogue lists the files the build made for it.
for list in "$suite"/*.files; do
  [ -f "$list" ] || continue
  while read -r kind file; do
    target="$work/$file"
    case $kind in
      data)
        cmp -s -- "$suite/$file" "$target" && continue
        copy_aside "$file"
        mv -fT -- "$tmp" "$target"
        tmp=
        ;;
      answers)
        if [ -f "$target" ] && [ ! -s "$target" ] && [ ! -L "$target" ]; then
          copy_aside "$file"
          mv -fT -- "$tmp" "$target"
          tmp=
          echo "pacemark: $file was empty, as only a set-up cut short leaves it; it is the initial answer file again, with no answers." >&2
        elif [ ! -e "$target" ] && [ ! -L "$target" ]; then
          copy_aside "$file"
          # Made meanwhile by something else: then that one stays.
          ln -T -- "$tmp" "$target" 2>/dev/null || true
          rm -f -- "$tmp"
          tmp=
        fi
        ;;
    esac
  done <"$list"
done

# The title program and those after it do not hold the set-up lock.
exec 9>&-
trap - EXIT HUP INT TERM
cd -- "$work"
exec "$suite/TITLR5"
