#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Quorvel
# need. Does nothing when they are all present. Where they cannot be
# installed from here (not root, and sudo absent, refused or asking a password
# with no terminal to ask it on), it names the missing packages and the
# command an administrator runs, and ends with status 1.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-l10n-tools
    libsqlite3-dev libxlsxwriter-dev libzip-dev
    libbenchmark-dev
    iso-codes xdg-utils
    locales # the locale sources the build of the tests makes ro_RO.UTF-8 from
    poppler-utils
    xvfb xauth
    at-spi2-core python3-pyatspi dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# shellcheck source=scripts/as-root.sh
. "$(dirname "$0")/as-root.sh"

# A step of the installation as root; where this user cannot take it, what
# is missing, why, and the command an administrator runs.
as_root_or_say() {
    as_root "$@" && return
    local status=$?
    if [ -n "$no_root" ]; then
        {
            echo "Missing Debian packages: ${missing[*]}"
            echo "They cannot be installed from here: $no_root."
            echo "An administrator installs them (as root) with:"
            echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
            echo "Then run the same command again."
        } >&2
        exit 1
    fi
    echo "$* ended with status $status: ${missing[*]} not installed." >&2
    exit "$status"
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
as_root_or_say apt-get update -qq
as_root_or_say apt-get install -y -qq --no-install-recommends "${missing[@]}"
