#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the desktop can
# offer the program as its file manager: a valid desktop entry for
# inode/directory whose Exec names the installed program, the icon, and the
# plug-in library.
#   install_into_prefix.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
entry="$prefix/share/applications/quorvane.desktop"
[ -x "$prefix/bin/quorvane" ] || fail "no program in bin"
[ -n "$(find "$prefix" -path '*/quorvane/Rankvue.so' -type f)" ] || fail "no Rankvue.so"
[ -f "$prefix/share/icons/hicolor/scalable/apps/quorvane.svg" ] || fail "no icon"
for help in Keyboard.txt Newest.txt Quorvane.rtf faq.txt Licence.txt Quorvane.html; do
  [ -s "$prefix/share/quorvane/help/$help" ] || fail "no help text $help"
done
grep -q '^F1 ' "$prefix/share/quorvane/help/Keyboard.txt" || fail "Keyboard.txt lacks the F1 key"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop entry does not validate"
grep -qx 'MimeType=inode/directory;' "$entry" || fail "not offered for folders"
grep -q '^Categories=.*FileManager;' "$entry" || fail "not in the file manager category"
exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
[ "$exec_program" = quorvane ] || fail "Exec runs '$exec_program'"
[ "$(sed -n 's/^Icon=//p' "$entry")" = quorvane ] || fail "icon name differs from the installed icon"
echo "installed and valid"
