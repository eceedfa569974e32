#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need; does nothing when
# they are all present. Run as root on Debian 12.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libjpeg62-turbo-dev
    libemf2svg-dev libwmf-dev zlib1g-dev libqpdf-dev libqrencode-dev
    # run-time data and fonts (text metrics depend on the fonts present)
    hamradio-files fonts-dejavu-core fonts-liberation2
    # the label makers' catalogue, read at run time
    glabels-data
    # tests, benchmarks and fuzzing
    xvfb xauth x11-utils imagemagick poppler-utils qpdf python3-fonttools cups printer-driver-cups-pdf desktop-file-utils
    libbenchmark-dev hyperfine time python3 clang-14 libclang-rt-14-dev clang-format-14
    shared-mime-info
    # reading printed QR codes back
    zbar-tools
    # the Debian package and its checks
    dpkg-dev file lintian debootstrap appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run this script as root to install them." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
