#!/usr/bin/env bash
# ./play's run where there is no display: the "-KVNX" match headless, every
# 250th frame (VELTO3_FRAME_EVERY) into FRAMES, then what happened: the
# result line and how many frames this run wrote, or that no match was
# played, and why when another game holds the one-game lock. Exit status:
# the game's, and 1 when it played no match but said nothing of it.
#   play_headless.sh GAME_FOLDER FRAMES_FOLDER [GAME ARGUMENTS...]
set -uo pipefail
game="$1"
frames="$2"
shift 2
mkdir -p "$frames"
echo "No display here: the first two teams' match, headless; every ${VELTO3_FRAME_EVERY:-250}th frame goes to $frames"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# This run's frames are those that are new or rewritten since the start (a
# file's time alone would not tell: it counts in steps of a few milliseconds).
list_frames() { find "$frames" -maxdepth 1 -name 'frame-*.tga' -printf '%f %T@\n' | sort; }
list_frames > "$scratch/before"
VELTO3_BACKEND=headless VELTO3_FRAMES="$frames" VELTO3_FRAME_EVERY="${VELTO3_FRAME_EVERY:-250}" \
  "$game/velto3" -KVNX "$@" | tee "$scratch/output"
status=${PIPESTATUS[0]}
list_frames > "$scratch/after"
written=$(comm -13 "$scratch/before" "$scratch/after" | wc -l)

if grep -Eq '^.+ [0-9]+-[0-9]+ .+$' "$scratch/output"; then
  echo "$written frames written to $frames"
  exit "$status"
fi

# No result line: a second start gives way at once, in silence, when another
# game holds the lock (a file of the lock folder that cannot be locked).
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then locks="$XDG_RUNTIME_DIR/velto3"; else locks="/tmp/velto3-$(id -u)"; fi
held=no
for lock in "$locks"/window-*; do
  [ -f "$lock" ] || continue
  flock --nonblock "$lock" true 2>/dev/null || held=yes
done
if [ "$held" = yes ]; then
  echo "another game is running (it holds the one-game lock in $locks): no match was played" >&2
else
  echo "no match was played (the game ended with status $status; $written frames written to $frames)" >&2
fi
[ "$status" -ne 0 ] && exit "$status"
exit 1
