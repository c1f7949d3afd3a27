#!/usr/bin/env bash
# Makes the Debian package from a Release build folder (cpack -G DEB) and
# checks it: the file name, the files it holds (the programs, the desktop
# entry, the AppStream metainfo, the icons, the manual pages, the bash
# completion, the licence and changelog), dependencies worked out from the
# programs, the metainfo as appstreamcli validates it (--no-net: the
# screenshots' URLs are not fetched), and lintian --pedantic without an
# error and without a hardening tag (its other tags are printed).
#
#   packaging/check-deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: packaging/check-deb.sh BUILD_DIR}" && pwd)
cd "$build"
rm -f runqlx_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
debs=(runqlx_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "cpack made no runqlx_*.deb"; cat cpack.log; exit 1; }
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $deb == "runqlx_${version}_${arch}.deb" ]] || { echo "$deb is not named runqlx_${version}_${arch}.deb"; exit 1; }
echo "package: $build/$deb"

metainfo=usr/share/metainfo/org.runqlx.runqlx.metainfo.xml
expected=(usr/bin/runqlx usr/bin/runqlx-cli usr/share/applications/runqlx.desktop "$metainfo"
          usr/share/icons/hicolor/scalable/apps/runqlx.svg
          usr/share/man/man1/runqlx.1.gz usr/share/man/man1/runqlx-cli.1.gz
          usr/share/bash-completion/completions/runqlx-cli
          usr/share/doc/runqlx/copyright usr/share/doc/runqlx/changelog.gz usr/share/doc/runqlx/README.md)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/runqlx.png")
done
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$listed" != "$wanted" ]]; then
  echo "the package holds other files than expected:"
  diff <(echo "$wanted") <(echo "$listed") || true
  exit 1
fi
echo "files: ${#expected[@]}, as expected"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] ||
    { echo "Depends does not name $lib: $depends"; exit 1; }
done
echo "depends: $depends"

# The metainfo as the package holds it, as software centres read it.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
echo "appstreamcli validate --no-net --pedantic --strict $metainfo:"
status=0
validation=$(appstreamcli validate --no-net --pedantic --strict "$tree/$metainfo" 2>&1) || status=$?
sed 's/^/  /' <<<"$validation"
[[ $status -eq 0 ]] || { echo "appstreamcli finds the metainfo wrong"; exit 1; }

# lintian exits non-zero on an error; every tag down to the pedantic ones is
# shown. The programs carry the distribution's hardening (dpkg-buildflags in
# the Release build): no hardening-* tag.
status=0
lintian --pedantic --display-info --tag-display-limit 0 --fail-on error "$deb" >lintian.log 2>&1 || status=$?
echo "lintian --pedantic:"
sed 's/^/  /' lintian.log
[[ $status -eq 0 ]] || { echo "lintian reports an error"; exit 1; }
if grep -q ' hardening-' lintian.log; then
  echo "lintian finds programs without the distribution's hardening flags"
  exit 1
fi
echo "lintian: no error, no hardening tag"
