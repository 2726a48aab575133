# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages Vessomar needs, and a function that installs the missing ones.
# Sourced by run.sh, test.sh and .ci/run.

VESSOMAR_BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
  qt6-multimedia-dev qt6-svg-dev libcups2-dev libjpeg62-turbo-dev qt6-qpa-plugins qt6-image-formats-plugins
  fonts-liberation qt6-translations-l10n libtag1-dev"
VESSOMAR_TEST_PACKAGES="libgtest-dev libgmock-dev xvfb xauth poppler-utils cups
  printer-driver-cups-pdf cups-client libjpeg-turbo-progs imagemagick desktop-file-utils appstream
  clang libclang-rt-14-dev ffmpeg sox libsox-fmt-all"

vessomar_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; then
        $sudo apt-get update -q
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
    fi
}

# The printing tests print on a CUPS scheduler's test queues (tools/start-cups.sh,
# which needs root). When it cannot be started, the tests that need it skip, and
# ctest lists them as not run.
vessomar_start_cups() {
    local here queue ready=1
    here="$(dirname "${BASH_SOURCE[0]}")"
    for queue in Vessomar-PDF Vessomar-PDF-2 Vessomar-PS-Margins Vessomar-Letter-Only \
                 Vessomar-Refuses; do
        lpstat -p "$queue" >/dev/null 2>&1 || ready=0
    done
    [ "$ready" -eq 1 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! $sudo "$here/start-cups.sh"; then
        echo "The CUPS scheduler and its test queues could not be started:" \
             "the printing tests will be skipped." >&2
    fi
}
