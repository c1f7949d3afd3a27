#!/usr/bin/env bash
# Installs the Debian packages Run QLX needs to build, run and test, skipping
# those already present. Uses sudo when not run as root.
set -euo pipefail

# Qt Charts draws the league chart (CMake finds it only with the OpenGL
# development files beside it); Qt SVG saves it as an SVG picture.
# dpkg-dev's dpkg-shlibdeps works out the Debian package's dependencies.
# libvterm is the terminal model of the engine's console window; libacl keeps
# a replaced file's access control list.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-image-formats-plugins
          qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libvterm-dev libacl1-dev dpkg-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev)
if [[ "${1:-}" == "--with-tests" ]]; then
  # The end-to-end tests: an X display, keys typed into it, a terminal for
  # console tools, and the Windows engine through real wine (its stand-in
  # cross-built with MinGW); the package check: lintian checks the package,
  # man reads its manual pages; clang-format checks the sources' format.
  # Python's csv module (Debian's python3) reads the exported CSV back as a
  # spreadsheet would; appstreamcli validates the AppStream metainfo. The
  # accessibility test reads the windows over the accessibility bus as a
  # screen reader does: a session bus, the bus itself and Python's client.
  packages+=(xvfb xauth xdotool x11-apps desktop-file-utils xterm wine wine64 g++-mingw-w64-x86-64 lintian man-db
            clang-format-14 python3 appstream dbus-daemon at-spi2-core python3-pyatspi)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
