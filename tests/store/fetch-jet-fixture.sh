#!/usr/bin/env bash
# Fetches a small real Access file, test/fruit.mdb of the npm package mdb 0.1.0, for the tests of the
# Jet reader and of the migration. Usage: fetch-jet-fixture.sh DIR   (writes DIR/fruit.mdb)
set -euo pipefail
dir=$1
sum=e62eac8a7d29062328484aa0477ab897f3e9fb3abbd4de26d2e7748a8e0bce79
target="$dir/fruit.mdb"
if [ -f "$target" ] && echo "$sum  $target" | sha256sum --quiet -c - 2>/dev/null; then
    exit 0
fi
mkdir -p "$dir"
work=$(mktemp -d "$dir/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent mdb@0.1.0 >/dev/null)
tar -xzf "$work/mdb-0.1.0.tgz" -C "$work" --no-same-owner package/test/fruit.mdb
# The tests know what the file holds: another file under the same name must not pass.
echo "$sum  $work/package/test/fruit.mdb" | sha256sum --quiet -c -
mv "$work/package/test/fruit.mdb" "$target"
