#!/bin/sh
# Runs a validator (appstreamcli validate, desktop-file-validate) on a file: it passes
# only without errors or warnings. Skipped when the validator is not installed.
# usage: validate_with.sh DEBIAN-PACKAGE COMMAND [ARGUMENT...] FILE
package=$1
shift
if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIP: $1 is not installed (Debian's $package)"
    exit 77
fi
output=$("$@" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || exit 1
# Both print a finding per line as "E: ..." or "W: ..." (desktop-file-validate: "error:",
# "warning:"); hints and pedantic notes are allowed.
if printf '%s\n' "$output" | grep -Eq '^(E|W): |: (error|warning): '; then
    exit 1
fi
exit 0
