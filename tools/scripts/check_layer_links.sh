#!/usr/bin/env bash
# The link-time half of the layer check: no object of the game library uses a
# symbol that only a layer above its own defines (a routine declared by hand
# instead of reached through a hook). Run by CTest after the build.
#   tools/scripts/check_layer_links.sh OBJECT...
# The objects are the game library's, by source folder below a folder named
# velto3_game.dir (CMake hands the list over).
set -euo pipefail

# Lowest first, as in check_layers.sh.
layers="host records platform database render hwrender match scene session management net frontend program"

# With -A every line starts with ".../velto3_game.dir/folder/file.o:".
{
  nm -A -g --defined-only "$@" | awk '$2 ~ /^[TDBR]$/ {print "D", $1, $3}'
  nm -A -u "$@" | awk '{print "U", $1, $NF}'
} | sed -E 's#^(.) [^ ]*velto3_game\.dir/(\./)?([^/]+)/([^:]*):#\1 \3 \3/\4#' | awk -v layers="$layers" '
BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i; bad = 0 }
!($2 in rank) { printf "%s: not below a folder of the game\n", $3; bad = 1; next }
$1 == "D" { if (!($4 in home)) home[$4] = $2; next }
{ uses[++count] = $0 }
END {
  for (i = 1; i <= count; ++i) {
    split(uses[i], u, " ")
    if ((u[4] in home) && rank[home[u[4]]] > rank[u[2]]) {
      printf "%s uses %s, which only %s/ above it defines\n", u[3], u[4], home[u[4]]
      bad = 1
    }
  }
  exit bad
}'
