#!/usr/bin/env bash
# Installs what the build needs, builds Quorvane (Release) and installs it under PREFIX
# (default /usr/local): the program, Rankvue.so, the desktop entry and the icon.
#   scripts/install.sh [PREFIX]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-/usr/local}"
"$root/scripts/bootstrap"
"$root/scripts/build.sh" Release --target quorvane Rankvue
cmake --install "$root/build/release" --prefix "$prefix"
# Desktops find a new entry and icon sooner with fresh caches; missing tools are no error.
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$prefix/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null && [ -f "$prefix/share/icons/hicolor/index.theme" ]; then
  gtk-update-icon-cache -q "$prefix/share/icons/hicolor" || true
fi
