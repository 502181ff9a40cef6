#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the program, its menu entry and
# its icons where a desktop looks for them, and the menu entry is valid and
# names the installed program and icon.
set -u
build_dir=$1
. "$(dirname "$0")/checks.sh"

prefix=$(scratch_dir)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  fail "cmake --install failed"
  finish
fi
rm -f "$prefix.log"

[ -x "$prefix/bin/lunesk" ] || fail "bin/lunesk missing or not executable"

desktop=$prefix/share/applications/lunesk.desktop
expect_file "$desktop"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects lunesk.desktop"
  grep -qx 'Exec=lunesk' "$desktop" || fail "menu entry does not start lunesk"
  grep -qx 'Icon=lunesk' "$desktop" || fail "menu entry does not name the lunesk icon"
fi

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
  ! -path './share/icons/hicolor/*/apps/lunesk.*')
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"

finish
