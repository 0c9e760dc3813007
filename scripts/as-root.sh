# shellcheck shell=bash
# Sourced by the scripts with a step that needs the administrator's rights
# (scripts/install-deps.sh installs Debian packages, scripts/install-registry.sh
# makes the machine-wide registry folder).
#
# as_root <command...> runs the command as root where this user can: directly
# for root, else through sudo where sudo runs it without a password, or where
# it can ask for one on this terminal (once, checked before the command). Its
# status is the command's. Where this user cannot (no sudo, a password needed
# and no terminal to ask it on, or sudo refused), it runs nothing, returns 1
# and leaves the reason in no_root (empty otherwise), for the caller to name
# the command an administrator runs instead.
# shellcheck disable=SC2034 # no_root is for the scripts that source this one
as_root() {
    no_root=
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
        return
    fi
    local user
    user=$(id -un)
    if ! command -v sudo >/dev/null 2>&1; then
        no_root="$user is not root, and sudo is not installed"
        return 1
    fi
    if sudo -n true 2>/dev/null; then
        sudo -n "$@"
        return
    fi
    if ! { : </dev/tty; } 2>/dev/null; then
        no_root="sudo needs $user's password, and there is no terminal to ask it on"
        return 1
    fi
    echo "sudo asks for $user's password for: $*"
    if ! sudo -v; then
        no_root="sudo refused $user"
        return 1
    fi
    sudo "$@"
}
