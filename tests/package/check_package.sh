#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks it with lintian and installs it with apt into
# a clean Debian 12 root, where the installed programs print the shipped example.
# Usage: check_package.sh BUILD_DIR. Exit 77 (skipped) where no clean root can be made.
set -euo pipefail
build=$(realpath "$1")
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log) || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/velloquart_*_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Architecture|Depends):'

# What the package holds: both programs, the data, the links and the desktop integration.
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/velloquart ./usr/bin/velloquart-cli ./usr/share/velloquart/oblast.dat \
    ./usr/share/velloquart/Labels/QslCard140x90.vqt ./usr/share/velloquart/Language/Russian.lng \
    ./usr/share/velloquart/CountryData/country_addon_data.dat \
    ./usr/share/applications/velloquart.desktop ./usr/share/mime/packages/velloquart.xml \
    ./usr/share/metainfo/velloquart.metainfo.xml ./usr/share/man/man1/velloquart.1.gz \
    ./usr/share/man/man1/velloquart-cli.1.gz ./usr/share/doc/velloquart/copyright; do
    grep -q " $path\( \|$\)" <<<"$contents" || { echo "missing in the package: $path"; exit 1; }
done
grep -q ' ./usr/share/velloquart/CountryData/cty.dat -> ../../hamradio-files/cty.dat' \
    <<<"$contents" || { echo "cty.dat is not a link to hamradio-files' file"; exit 1; }

if command -v lintian >/dev/null; then
    lintian --allow-root --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.log"
else
    echo "lintian is not installed: not checked"
fi

# A clean Debian 12 root, made once per machine and kept as a tarball (debootstrap takes minutes).
if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "SKIP: installing needs root and debootstrap"
    exit 77
fi
cache=/var/cache/velloquart-test
pristine=$cache/bookworm-minbase.tar
if [ ! -f "$pristine" ]; then
    mkdir -p "$cache"
    rm -rf "$cache/root"
    if ! debootstrap --variant=minbase bookworm "$cache/root" http://deb.debian.org/debian \
        >"$work/debootstrap.log" 2>&1; then
        tail -5 "$work/debootstrap.log"
        echo "SKIP: debootstrap cannot make a Debian 12 root here"
        exit 77
    fi
    tar -C "$cache/root" -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
    rm -rf "$cache/root"
fi
root=$work/root
mkdir "$root"
tar -C "$root" -xf "$pristine"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$work/apt.log" || { tail -20 "$work/apt.log"; exit 1; }

in_root velloquart --version
in_root velloquart-cli --version
in_root velloquart-cli print /usr/share/velloquart/Labels/QslCard140x90.vqt \
    /usr/share/velloquart/examples/example-log.adi --pdf /tmp/cards.pdf
pages=$(pdfinfo "$root/tmp/cards.pdf" | awk '/^Pages:/ {print $2}')
[ "${pages:-0}" -gt 0 ] || { echo "the installed program printed no pages"; exit 1; }
echo "the installed velloquart-cli printed $pages pages"
rm -rf "$root"
