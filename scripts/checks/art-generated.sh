#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The committed art and sounds are exactly what the generators in tools/art
# and tools/sound produce, so an edit to a generator is never left without
# its output (or the other way round).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 tools/art/make_art.py --out "$out"
python3 tools/sound/make_sounds.py --out "$out"

status=0
for file in boardsheet.png boardsheet@2x.png boardsheet@3x.png toolbar.png toolbar@2x.png \
  stone_placed.wav stone_turning.wav \
  icons/valdora-{16,32,48,64,128,256}.png; do
  if ! cmp -s "$out/$file" "app/resources/$file"; then
    echo "app/resources/$file differs from what its generator makes" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "art and sounds match their generators"
exit "$status"
