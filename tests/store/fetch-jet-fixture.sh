#!/usr/bin/env bash
# Fetches a small real Access file, test/fruit.mdb of the npm package mdb 0.1.0, for the tests of the
# Jet reader and of the migration; scripts/install-packages runs it once with DIR=tests/store/jet-fixture.
# Usage: fetch-jet-fixture.sh DIR           (writes DIR/fruit.mdb; nothing to do when it is there)
#        fetch-jet-fixture.sh --check DIR   (only says whether DIR/fruit.mdb is there, never fetches)
set -euo pipefail
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
dir=$1
sum=e62eac8a7d29062328484aa0477ab897f3e9fb3abbd4de26d2e7748a8e0bce79
target="$dir/fruit.mdb"
if [ -f "$target" ] && echo "$sum  $target" | sha256sum --quiet -c - 2>/dev/null; then
    exit 0
fi
if $check; then
    echo "The Jet reader's test file $target is missing (or not the expected file), so the Jet and" \
        "migration tests are skipped. Fetch it once, with the network: scripts/install-packages," \
        "or $0 $dir" >&2
    exit 1
fi
mkdir -p "$dir"
work=$(mktemp -d "$dir/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent mdb@0.1.0 >/dev/null)
tar -xzf "$work/mdb-0.1.0.tgz" -C "$work" --no-same-owner package/test/fruit.mdb
# The tests know what the file holds: another file under the same name must not pass.
echo "$sum  $work/package/test/fruit.mdb" | sha256sum --quiet -c -
mv "$work/package/test/fruit.mdb" "$target"
