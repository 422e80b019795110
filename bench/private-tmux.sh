# Sourced by the scripts that run the suite under a private tmux server.
#
# end_private_tmux SOCKET FOLDER
# Ends the server and waits for whatever ran in its panes to end before the
# folder goes: a program saves its answers on the hang-up the server's end
# sends, and a save still running would write into a folder being removed.
# What is still alive after 10 s is killed, so that the folder always goes.
end_private_tmux() {
  local socket=$1 folder=$2 sessions pane alive
  sessions=$(tmux -S "$socket" list-panes -a -F '#{pane_pid}' 2>/dev/null || true)
  tmux -S "$socket" kill-server 2>/dev/null || true
  for _ in $(seq 100); do
    alive=
    for pane in $sessions; do
      pgrep -s "$pane" >/dev/null 2>&1 && alive=1
    done
    [ -z "$alive" ] && break
    sleep 0.1
  done
  for pane in $sessions; do
    pkill -KILL -s "$pane" 2>/dev/null || true
  done
  rm -rf -- "$folder"
}
