#!/usr/bin/env bash
# Starts a private cupsd (its own folders and socket, a file-backed PDF queue; the machine's
# printers and its own cupsd are never touched), runs the test program given as the argument
# against it, and stops the daemon. Exits 77 (skipped) when no cupsd can be started here.
set -u
test_program=$1
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
for tool in cupsd lpadmin pdftotext; do
    command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -f "$ppd" ] || { echo "skipped: $ppd is missing"; exit 77; }

work=$(mktemp -d /tmp/vq-cups.XXXXXX)
cupsd_pid=
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/root" "$work/cache" "$work/state" "$work/spool" "$work/log" "$work/out"
# The filters run as cupsd's own user: they must reach the queue's PPD and the spooled job.
chmod 755 "$work"
chmod 777 "$work/out"
cat >"$work/root/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $work/root
CacheDir $work/cache
StateDir $work/state
RequestRoot $work/spool
TempDir $work/spool
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
CONF
cupsd -f -c "$work/root/cupsd.conf" -s "$work/root/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 50); do
    [ -S "$work/cups.sock" ] && break
    sleep 0.2
done
if [ ! -S "$work/cups.sock" ]; then
    echo "skipped: cupsd did not start"
    cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null
    exit 77
fi
export CUPS_SERVER=$work/cups.sock
if ! lpadmin -p vq-pdf -E -v "file://$work/out/out.pdf" -P "$ppd" 2>"$work/log/lpadmin.out"; then
    echo "skipped: the PDF queue could not be added"
    cat "$work/log/lpadmin.out"
    exit 77
fi
export VQ_CUPS_PRINTER=vq-pdf VQ_CUPS_OUTPUT=$work/out/out.pdf
"$test_program"
status=$?
[ $status -eq 0 ] || cat "$work/log/error_log" 2>/dev/null
exit $status
