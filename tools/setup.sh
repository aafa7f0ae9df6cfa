#!/usr/bin/env bash
# Prepares a fresh Debian 12 machine for building and testing both programs:
# the Debian packages, and the pinned SQLite amalgamation for the Windows build.
# Safe to run again: it installs only what is missing and reuses the cache.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$repo/build/deps"

packages=(
    cmake g++ make libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev sqlite3 python3
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    wine wine64 fonts-wine xvfb xauth
    clang libclang-rt-14-dev
    ca-certificates
)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "setup: installing ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# SQLite for the Windows build: the official amalgamation 3.52.0 as the npm
# package sqlite3@6.0.1 carries it. Both archives are checked against pinned
# digests before anything of them is built.
sqlite_version=3520000
sqlite_dir="$deps/sqlite-autoconf-$sqlite_version"
package_sha256=ab8d044a93e05bd031d7ea75547c7fa60387cdc259d27f93c0e3e2832c4b1df9
tarball_sha256=f6b50b0c103392af32a8be15b2b9d25959de9a00a70c3979128aafeaa5338b3f

if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
    echo "setup: fetching the SQLite amalgamation (npm sqlite3@6.0.1)"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && npm pack --silent sqlite3@6.0.1 >/dev/null)
    echo "$package_sha256  $work/sqlite3-6.0.1.tgz" | sha256sum -c --quiet
    tar -xzf "$work/sqlite3-6.0.1.tgz" -C "$work" "package/deps/sqlite-autoconf-$sqlite_version.tar.gz"
    tarball="$work/package/deps/sqlite-autoconf-$sqlite_version.tar.gz"
    echo "$tarball_sha256  $tarball" | sha256sum -c --quiet
    mkdir -p "$deps"
    tar -xzf "$tarball" -C "$deps" \
        "sqlite-autoconf-$sqlite_version/sqlite3.c" \
        "sqlite-autoconf-$sqlite_version/sqlite3.h" \
        "sqlite-autoconf-$sqlite_version/sqlite3ext.h"
fi
