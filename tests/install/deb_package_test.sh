#!/usr/bin/env bash
# `cpack -G DEB` makes a package holding the installed files under /usr, that
# depends on the Qt 6 runtime, and whose dependencies a plain Debian 12 can
# meet from its archive. Its maintainer is Lunesk developers, and its
# copyright file gives the MIT licence of LICENSE (the argument).
set -u
build_dir=$1
licence=$2
. "$(dirname "$0")/checks.sh"

out=$(scratch_dir)
trap 'rm -rf "$out"' EXIT

if ! (cd "$build_dir" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  fail "cpack -G DEB failed"
  finish
fi
debs=("$out"/lunesk_*.deb)
if [ ! -f "${debs[0]}" ]; then
  fail "no lunesk_*.deb in $(ls "$out")"
  finish
fi
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $1, $NF}')
for entry in \
  '-rwxr-xr-x ./usr/bin/lunesk' \
  '-rw-r--r-- ./usr/share/applications/lunesk.desktop' \
  '-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/lunesk.svg' \
  '-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/lunesk.png' \
  '-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/lunesk.png' \
  '-rw-r--r-- ./usr/share/man/man1/lunesk.1.gz' \
  '-rw-r--r-- ./usr/share/doc/lunesk/copyright' \
  '-rw-r--r-- ./usr/share/doc/lunesk/changelog.gz'; do
  grep -qxF -- "$entry" <<<"$contents" || fail "package lacks '$entry'"
done
grep -q 'usr/local\|\.a$\|/include/' <<<"$contents" && fail "package holds files off the install set"

[ "$(dpkg-deb -f "$deb" Package)" = lunesk ] || fail "package is not named lunesk"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qiE '@(example\.(org|com|net)|localhost)>|<>' <<<"$maintainer" && fail "Maintainer is a placeholder: $maintainer"
[ "${maintainer%% <*}" = "Lunesk developers" ] || fail "Maintainer is not Lunesk developers: $maintainer"

# Debian's own package checker finds no error (its warnings are printed).
if command -v lintian >/dev/null; then
  lintian --allow-root "$deb" >"$out/lintian.log" 2>&1
  cat "$out/lintian.log"
  grep -q '^E: ' "$out/lintian.log" && fail "lintian reports errors"
else
  fail "lintian is not installed (scripts/install-deps installs it)"
fi
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
  grep -qxF "$library" <<<"$depended_names" || fail "Depends lacks $library"
done

# The packaged program is stripped of debug information but still runs.
mkdir -p "$out/root"
dpkg-deb -x "$deb" "$out/root"
if readelf -S "$out/root/usr/bin/lunesk" | grep -q '\.debug_info'; then
  fail "packaged program still carries debug information"
fi
expect_mit_copyright "$out/root/usr/share/doc/lunesk/copyright" "$licence"
env -u DISPLAY -u WAYLAND_DISPLAY "$out/root/usr/bin/lunesk" --version >/dev/null ||
  fail "packaged program does not answer --version"

# A machine with nothing installed: apt must find every dependency in the
# archive. Needs the archive's package lists, which scripts/install-deps
# fetches on a fresh machine; without them the check cannot be made.
if [ -z "$(apt-cache policy libqt6widgets6 2>/dev/null | grep 'Candidate: [0-9]')" ]; then
  echo "SKIP fresh-system check: apt has no package lists (run apt-get update)"
  [ "$failures" -eq 0 ] && exit 77
  finish
fi
: >"$out/empty-status"
if ! apt-get install --simulate -o Dir::State::status="$out/empty-status" "$deb" \
    >"$out/apt.log" 2>&1; then
  tail -20 "$out/apt.log" >&2
  fail "apt cannot install the package on an empty Debian system"
fi
grep -q '^Inst lunesk ' "$out/apt.log" || fail "apt simulation did not install lunesk"
grep -q '^Inst libqt6widgets6 ' "$out/apt.log" || fail "apt simulation did not bring in libqt6widgets6"

finish
