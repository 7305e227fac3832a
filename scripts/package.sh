#!/usr/bin/env bash
# Builds the Debian package corvella_<version>_<arch>.deb: installs what is missing, makes
# a Release build in build-package for the prefix /usr and packs it with cpack. The
# package's path is the last line printed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh deps
jobs=$(nproc 2>/dev/null || echo 2)

# Debian's hardening: fortified functions, a stack protector, read-only relocations.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVELLA_TESTS=OFF \
    -DCORVELLA_BENCH=OFF -DCORVELLA_SOURCE_DATA=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-package -j"$jobs"
rm -f build-package/corvella_*.deb
(cd build-package && cpack -G DEB)
package=$(ls build-package/corvella_*.deb)
realpath "$package"
