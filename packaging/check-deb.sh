#!/usr/bin/env bash
# Makes the Debian package from a Release build folder (cpack -G DEB) and
# checks it: the file name, the files it holds (the programs, the desktop
# entry, the icons, the manual pages, the bash completion, the licence and
# changelog), dependencies worked out from the programs, and lintian without
# an error (its warnings are printed).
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

expected=(usr/bin/runqlx usr/bin/runqlx-cli usr/share/applications/runqlx.desktop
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

# lintian exits non-zero on an error; its warnings and notes are shown.
status=0
lintian --tag-display-limit 0 --fail-on error "$deb" >lintian.log 2>&1 || status=$?
echo "lintian:"
sed 's/^/  /' lintian.log
[[ $status -eq 0 ]] || { echo "lintian reports an error"; exit 1; }
echo "lintian: no error"
