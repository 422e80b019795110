# bash completion for pacemark: its subcommands, their options, and file
# names after --output.
_pacemark() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      where | export | report | class) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  case $prev in
    --output | -o)
      compopt -o filenames 2>/dev/null || true
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'csv json' -- "$cur"))
      return
      ;;
    --time)
      COMPREPLY=($(compgen -W '1.5 2 standard' -- "$cur"))
      return
      ;;
  esac

  case $command in
    "") COMPREPLY=($(compgen -W 'where export report class --time --screen-reader --help --version -V' -- "$cur")) ;;
    where) COMPREPLY=($(compgen -W '--help' -- "$cur")) ;;
    export) COMPREPLY=($(compgen -W '--format --output -o --name --help' -- "$cur")) ;;
    report) COMPREPLY=($(compgen -W '--output -o --name --help' -- "$cur")) ;;
    class)
      compopt -o filenames 2>/dev/null || true
      COMPREPLY=($(compgen -W '--output -o --help' -- "$cur") $(compgen -f -X '!*.json' -- "$cur"))
      ;;
  esac
}
complete -F _pacemark pacemark
