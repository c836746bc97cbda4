#!/bin/sh
# Installs the pinned CLDR packages (npm ci: needs the npm registry), runs
# the generator into a scratch folder and compares every file it writes
# with the committed one, byte for byte. Exit status 0 only when all match.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cd "$here"
npm ci --no-audit --no-fund --loglevel=error
node generate.js --out "$scratch" >/dev/null

status=0
for file in eword pmean pword emean LICENSE-CLDR README.md; do
    if cmp -s "$scratch/$file" "$data/$file"; then
        echo "same: data/$file"
    else
        echo "DIFFERS: data/$file"
        status=1
    fi
done
exit $status
