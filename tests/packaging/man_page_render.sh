#!/bin/sh
# Each manual page renders without a warning from man and groff.
# usage: man_page_render.sh PAGE...
if ! command -v man >/dev/null 2>&1; then
    echo "SKIP: man is not installed (Debian's man-db and groff-base)"
    exit 77
fi
status=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
done
exit $status
