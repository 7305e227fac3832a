#!/usr/bin/env bash
# Packs a built tree as the Debian package and checks it: its control fields, that it
# holds every installed file, that the packed corvella-cli runs (a pay run and a PDF,
# from the extracted tree) and that lintian finds no error.
# usage: package_check.sh CPACK BUILD-DIR VERSION
set -u
cpack=$1 build=$2 version=$3

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the package check runs as root only"
    exit 77
fi
for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file lintian:lintian; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        echo "SKIP: ${tool%%:*} is not installed (Debian's ${tool#*:})"
        exit 77
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" \
    -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAULT: cpack failed"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/corvella_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
    ls "$scratch/out"
    echo "FAULT: no $(basename "$deb")"
    exit 1
fi

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvella ] || fault "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fault "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fault "Architecture: $(field Architecture)"
[ "$(field Section)" = misc ] || fault "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fault "Priority: $(field Priority)"
[ -n "$(field Maintainer)" ] || fault "no Maintainer"
depends=$(field Depends)
# The fonts and the spreadsheet library are named by hand, the rest found by shlibdeps.
for wanted in fonts-liberation libxlsxwriter libc6 libqt6gui6 libqt6widgets6; do
    case ", $depends" in *", $wanted"*) ;; *) fault "Depends lacks $wanted: $depends" ;; esac
done
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 3 ] ||
    fault "Description has no long description: $description"

# Everything the install rules install.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' >"$scratch/files"
for wanted in usr/bin/corvella usr/bin/corvella-cli 'usr/lib/(.*/)?corvella/corvella-pdf\.so' \
    usr/share/corvella/Federal15.dtt usr/share/corvella/Federal2026.txt \
    usr/share/corvella/Sample.use 'usr/share/corvella/help/.+' \
    usr/share/applications/corvella.desktop \
    usr/share/icons/hicolor/scalable/apps/corvella.svg \
    usr/share/icons/hicolor/48x48/apps/corvella.png \
    usr/share/icons/hicolor/128x128/apps/corvella.png \
    usr/share/metainfo/org.corvella.Corvella.metainfo.xml \
    usr/share/man/man1/corvella.1.gz usr/share/man/man1/corvella-cli.1.gz \
    usr/share/bash-completion/completions/corvella-cli \
    usr/share/doc/corvella/copyright usr/share/doc/corvella/changelog.gz; do
    grep -Eqx "$wanted" "$scratch/files" || fault "the package lacks $wanted"
done

# The packed program, run from the extracted tree with a scratch home.
dpkg -x "$deb" "$scratch/root"
cli=$scratch/root/usr/bin/corvella-cli
mkdir -p "$scratch/home" "$scratch/folder"
run() { env -u XDG_DATA_HOME HOME="$scratch/home" QT_QPA_PLATFORM=offscreen "$cli" "$@"; }
out=$(run --version) || fault "--version failed"
[ "$out" = "corvella-cli $version" ] || fault "--version printed: $out"
cp -R "$scratch/root/usr/share/corvella/." "$scratch/folder/"
out=$(run -C "$scratch/folder" calc Sample --box 0=40 2>&1) || fault "calc failed: $out"
case $out in *454.33*) ;; *) fault "calc of the sample lacks its net pay 454.33: $out" ;; esac
out=$(run -C "$scratch/folder" stub Sample --box 0=40 --pdf "$scratch/stub.pdf" 2>&1) ||
    fault "stub --pdf (the packed PDF module) failed: $out"
[ "$(head -c 5 "$scratch/stub.pdf" 2>/dev/null)" = "%PDF-" ] || fault "the stub is no PDF"
out=$(run data-folder 2>&1) || fault "data-folder failed: $out"
[ "$out" = "$scratch/home/.local/share/corvella" ] || fault "data-folder printed: $out"
[ -f "$scratch/home/.local/share/corvella/Federal15.dtt" ] || fault "data-folder seeded nothing"

# Lintian: errors fail, warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1
cat "$scratch/lintian"
if grep -q '^E: ' "$scratch/lintian"; then
    fault "lintian reports errors"
fi

[ "$faults" -eq 0 ] || exit 1
echo "$(basename "$deb"): fields, $(wc -l <"$scratch/files") entries, a run and lintian checked"
