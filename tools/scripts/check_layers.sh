#!/usr/bin/env bash
# Checks that the game's folders stay layers: a folder's code includes only
# from its own folder and the folders below it (docs/DEVELOPING.md gives the
# order and why), and only host/ reaches the machine: elsewhere the angle
# brackets name the C++ standard library alone (tests also GoogleTest).
# tools/ and bench/ stand on top and may include any game folder and the
# machine's headers. Tests, fuzz targets and test-support headers link the
# whole game, so they may set a scene up from any folder; they keep the rule
# on system headers. Prints every include that breaks a rule; exit status 1
# when there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Lowest first.
layers="host records platform database render hwrender match scene session management net frontend program"

awk -v layers="$layers" '
BEGIN {
  n = split(layers, names, " ")
  for (i = 1; i <= n; ++i) rank[names[i]] = i
  bad = 0
}
FNR == 1 {
  file = FILENAME
  top = file; sub(/\/.*/, "", top)
  if (!(top in rank) && top != "tools" && top != "bench") nextfile
  test = (file ~ /_(test|fuzz)\.cpp$/ || file ~ /_test_support\.h$/)
  outside = (top == "tools" || top == "bench")
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  if (outside || test) next
  target = $0
  sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
  if (target !~ /\//) next
  folder = target; sub(/\/.*/, "", folder)
  if (folder == top) next
  if (!(folder in rank)) {
    printf "%s:%d: includes %s, which is not a layer of the game\n", file, FNR, target
    bad = 1
  } else if (rank[folder] > rank[top]) {
    printf "%s:%d: %s/ includes %s from %s/, a layer above it (give %s/ a hook to set)\n",
           file, FNR, top, target, folder, folder
    bad = 1
  }
  next
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  if (outside || top == "host") next
  target = $0
  sub(/^[^<]*</, "", target); sub(/>.*/, "", target)
  if (target ~ /^[a-z_]+$/) next
  if (test && target ~ /^(gtest|gmock)\//) next
  printf "%s:%d: includes <%s>: the machine is reached only through host/\n", file, FNR, target
  bad = 1
}
END {
  if (bad) {
    print "check_layers: the layer order is in docs/DEVELOPING.md" > "/dev/stderr"
    exit 1
  }
}
' $(git ls-files -co --exclude-standard -- '*.h' '*.cpp')
