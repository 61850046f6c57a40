#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (VELTO3_FUZZ=ON) for a bounded
# time, side by side, each from a small seed corpus made here from the data
# the build laid out and a few hand-written inputs. Fails when any target
# finds a crash, a leak, a hang or undefined behaviour.
#   tools/scripts/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
game="$build/game"
work="$build/fuzz"

# le32 N: N as four little-endian bytes.
le32() {
  local n="$1" i
  for i in 0 8 16 24; do printf "\\$(printf %03o $(( (n >> i) & 255 )))"; done
}

# le16 N: N as two little-endian bytes.
le16() { printf "\\$(printf %03o $(( $1 & 255 )))\\$(printf %03o $(( ($1 >> 8) & 255 )))"; }

seeds() {  # seeds TARGET: an empty seed folder for the target, printed
  local dir="$work/$1/seeds"
  rm -rf "$dir" && mkdir -p "$dir" "$work/$1/corpus" && echo "$dir"
}

s="$(seeds input_script_fuzz)"
printf '0 key RETURN down\n40 key RETURN up # comment\n1000 mouse move 320 240\n1040 mouse left down\n1100 mouse wheel -120\n2000 joy 0 axis x 5000\n2040 joy 1 button 3 down\n2100 joy 0 hat 0 9000\n3000 deactivate\n3500 activate\n9000 close\n0 answer no\n' > "$s/all_events"
printf '0 key 28 down\n10 key ESCAPE up\n' > "$s/numbers"

s="$(seeds data_files_fuzz)"
cp "$game/install.txt" "$s/built"
printf 'InstallPath C:\\GAME\nDataPath E:\\DATA\\\nInstallType Compact\nLanguage ITA\n' > "$s/compact"

# small_wave: a whole PCM wave of two 16-bit mono frames.
small_wave() {
  printf 'RIFF'; le32 40; printf 'WAVEfmt '; le32 16
  le16 1; le16 1; le32 22050; le32 44100; le16 2; le16 16
  printf 'data'; le32 4; printf '\001\002\003\004'
}

s="$(seeds wave_files_fuzz)"
for wave in "$game"/data/*.wav; do head -c 20000 "$wave" > "$s/$(basename "$wave")"; done
small_wave > "$s/small"

s="$(seeds audio_banks_fuzz)"
# The built front-end bank, and a bank of one small wave.
cp "$game/data/fefx.mad" "$s/built"
{ printf 'ok.wav\0\0\0\0\0\0\0\0\0\0'; le32 24; le32 48; small_wave; } > "$s/one_wave"

s="$(seeds mad_archives_fuzz)"
# The .MAD's length (64 bits) and the .OFF: archives as the build laid them
# out, small enough to be read back and not, and a hand-made one.
for base in GAMEDATA/MODELS/OBJECTS GAMEDATA/STADIA/MUD GAMEDATA/SMLFLAGS GAMEDATA/TEAMS/KITS; do
  { le32 "$(stat -c %s "$game/$base.MAD")"; le32 0; cat "$game/$base.OFF"; } > "$s/$(basename "$base")"
done
{ le32 7; le32 0; le32 0; le32 5; le32 5; le32 0; le32 5; le32 2; } > "$s/three"

s="$(seeds database_fuzz)"
cat "$game/DATABASE/PCNumP.bin" "$game/DATABASE/PCTeams.bin" > "$s/teams"
cat "$game/DATABASE/PCNumP.bin" "$game/DATABASE/PCOther.bin" > "$s/other"
{ le32 40; head -c $(( 40 * 52 )) "$game/DATABASE/PCPlays.bin"; } > "$s/players"

s="$(seeds saved_squads_fuzz)"
{ printf '\240\017'; head -c 192 /dev/zero; } > "$s/empty"

s="$(seeds saved_game_restore_fuzz)"
# 500 players; the slot as made (a league season on its table), and the
# words of a custom season of 22 teams on its fixtures screen.
printf '\364\001' > "$s/as_made"
{ printf '\364\001'; le32 3; le32 0; le32 1; le32 28; le32 5; le32 30; le32 44; le32 22
  printf 'SEED'; head -c 28 /dev/zero; le32 1; le32 1; le32 10; le32 0; le32 3; le32 660; le32 661
  le32 1; le32 0; } > "$s/custom_season"

s="$(seeds motion_capture_fuzz)"
bank="$game/GAMEDATA/MCAPF.MAD"
{ le32 "$(stat -c %s "$bank")"; head -c 8192 "$bank"; } > "$s/built"

s="$(seeds tactics_fuzz)"
cp "$game"/GAMEDATA/TACTICS/*.TAC "$s/"

s="$(seeds texture_files_fuzz)"
# A pitch texture and the first stadium's light grid, as the build laid them out.
cp "$game/GAMEDATA/PITCH/pitch000.tim" "$s/pitch"
head -c 2000 "$game/GAMEDATA/STADIA/SHADOW.MAD" > "$s/shadow"
{ printf '\x04\x00\x02\x00'; printf '\x10\x20\x30\x40\x50\x60\x70\x80'; } > "$s/small_grid"

s="$(seeds front_end_graphics_fuzz)"
# The first byte picks the reader: 0 a start-up picture, 1 a font picture,
# 2 (and 5, 8 ...) a sprite bank.
{ printf '\0'; head -c 2000 "$game/data/cop_load.tga"; } > "$s/picture"
{ printf '\1'; cat "$game/newuni/graphics/10-bl-gr.tim"; } > "$s/font"
{ printf '\32'; head -c 4000 "$game/data/bignumb.565"; } > "$s/bank"

s="$(seeds model_bank_fuzz)"
# One model: three float vertices, one normal and an F3 record; the other
# seven groups empty.
{
  le32 24; le32 48; le32 72; le32 16; le32 88; le32 40
  le32 0; le32 0; le32 0; le32 0
  le32 1065353216; le32 0; le32 0; le32 0
  le32 0; le32 1065353216; le32 0; le32 0
  le32 0; le32 1065353216; le32 0; le32 0
  le32 1; printf '\0\0\1\0\2\0\377\177'
  for group in 1 2 3 4 5 6 7; do le32 0; done
} > "$s/triangle"
if [ -s "$game/GAMEDATA/MODELS/NEWNET.MAD" ]; then cp "$game/GAMEDATA/MODELS/NEWNET.MAD" "$s/net"; fi

s="$(seeds big_screen_banner_fuzz)"
# The built index and messages; a small index of one glyph and its message.
off="$game/GAMEDATA/STADIA/hardware.off"
{ le16 "$(stat -c %s "$off")"; cat "$off" "$game/GAMEDATA/STADIA/going.mad"; } > "$s/built"
{ le16 32; le32 1; le32 65; le32 0; le32 1; le32 0; le32 3; le32 0; le32 0
  le32 1; le32 12; le32 2; printf 'AA'; } > "$s/one_glyph"

s="$(seeds text_font_fuzz)"
# The built text pairs of one language, and a pair of one text.
for file in gametext fetext; do
  bin="$game/GAMEDATA/LANGUAGE/en/$file.bin"
  { le16 "$(stat -c %s "$bin")"; cat "$bin" "$game/GAMEDATA/LANGUAGE/en/$file.off"; } > "$s/$file"
done
{ le16 163; head -c 160 "$game/GAMEDATA/LANGUAGE/en/gametext.bin"; printf '\042\043\000'; le16 160; } > "$s/one_text"

s="$(seeds settings_file_fuzz)"
head -c 3288 /dev/zero > "$s/whole"
{ le32 130; le32 130; le32 130; le32 80; } > "$s/levels_only"

s="$(seeds net_messages_fuzz)"
# The first byte picks the reader (its top three bits a player count less
# one); a hello, a count, a frame of two inputs, a resend, a control message
# {5, 2, n}, a merged frame of three players and a settings image.
printf '\000\000\000\003\000' > "$s/hello"
{ printf '\004\004\000\000\000'; le32 3; } > "$s/player_count"
{ printf '\006\013\000\000\000'; le32 9; head -c 32 /dev/zero; } > "$s/frame2"
{ printf '\015\015\000\000\000'; le32 70; le32 1; } > "$s/resend"
printf '\005\005\002\177' > "$s/control"
{ printf '\124\376'; for p in 1 2 3; do printf '\010'; le16 1000; le16 65535; le16 0; le16 0; printf '\201\000'; done; } > "$s/merged_frame"
{ printf '\025\025\000\000\000'; head -c 172 /dev/zero; } > "$s/settings"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
pids=()
names=()
for program in $(find "$build" -name '*_fuzz' -type f -perm -u+x | sort); do
  name="$(basename "$program")"
  [ -d "$work/$name/seeds" ] || { echo "$name: no seeds made for it" >&2; exit 1; }
  # Each target runs in its own folder: a fatal report (debug.txt) lands
  # there, never in the folder the script was started from.
  ( cd "$work/$name" && exec "$program" "$work/$name/corpus" "$work/$name/seeds" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$name/" ) > "$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ "${#names[@]}" -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 1; }
failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$work/$name.log" | tail -1)"
  else
    failed=$((failed + 1))
    echo "$name: FAILED, see $work/$name.log" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$work/$name.log" | head -5 >&2 || true
  fi
done
echo "fuzz targets: $(( ${#names[@]} - failed )) clean, $failed failing"
[ "$failed" -eq 0 ]
