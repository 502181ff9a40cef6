#!/usr/bin/env bash
# `cmake --install --strip` (the README's line) into a scratch prefix puts the
# program, stripped, its menu entry, its icons and its manual page where a
# desktop looks for them, and the menu entry is valid and names the installed
# program and icon. Its copyright file gives the MIT licence of LICENSE.
set -u
build_dir=$1
licence=$2
. "$(dirname "$0")/checks.sh"

prefix=$(scratch_dir)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build_dir" --prefix "$prefix" --strip >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  fail "cmake --install failed"
  finish
fi
rm -f "$prefix.log"

[ -x "$prefix/bin/lunesk" ] || fail "bin/lunesk missing or not executable"
if readelf -S "$prefix/bin/lunesk" 2>/dev/null | grep -q '\.debug_info'; then
  fail "installed program still carries debug information"
fi
gzip -t "$prefix/share/man/man1/lunesk.1.gz" 2>/dev/null || fail "manual page missing or not gzip"

desktop=$prefix/share/applications/lunesk.desktop
expect_file "$desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects lunesk.desktop"
  grep -qx 'Exec=lunesk' "$desktop" || fail "menu entry does not start lunesk"
  grep -qx 'Icon=lunesk' "$desktop" || fail "menu entry does not name the lunesk icon"
fi

expect_mit_copyright "$prefix/share/doc/lunesk/copyright" "$licence"

icons=$prefix/share/icons/hicolor
expect_file "$icons/scalable/apps/lunesk.svg"
grep -q '<svg' "$icons/scalable/apps/lunesk.svg" 2>/dev/null || fail "scalable icon is not an SVG"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/lunesk.png
  if [ ! -f "$png" ]; then
    fail "missing $png"
  elif ! is_png "$png"; then
    fail "$png is not a PNG"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "$png is $(png_size "$png"), not ${size}x${size}"
  fi
done

# Nothing else: no static libraries, headers or test programs.
unexpected=$(cd "$prefix" && find . -type f \
  ! -path ./bin/lunesk ! -path ./share/applications/lunesk.desktop \
  ! -path './share/icons/hicolor/*/apps/lunesk.*' ! -path ./share/man/man1/lunesk.1.gz \
  ! -path ./share/doc/lunesk/copyright ! -path ./share/doc/lunesk/changelog.gz)
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"

finish
