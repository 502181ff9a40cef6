#!/usr/bin/env bash
# --help and --version answer on standard output and exit without a window:
# no display is needed, as on a plain terminal or over ssh.
set -u
lunesk=$1
version=$2
. "$(dirname "$0")/checks.sh"

out=$(scratch_dir)
trap 'rm -rf "$out"' EXIT

# A terminal without any display, and Qt left to pick its usual platform.
run_without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$lunesk" "$@"
}

# option | what the first line of output must be | another line it must hold
while IFS='|' read -r option first_line line; do
  run_without_display "$option" >"$out/stdout" 2>"$out/stderr"
  status=$?
  [ "$status" -eq 0 ] || fail "lunesk $option exited with $status: $(cat "$out/stderr")"
  [ "$(head -n 1 "$out/stdout")" = "$first_line" ] ||
    fail "lunesk $option printed '$(head -n 1 "$out/stdout")', not '$first_line'"
  grep -qxF -- "$line" "$out/stdout" || fail "lunesk $option lacks the line '$line'"
  [ ! -s "$out/stderr" ] || fail "lunesk $option wrote to standard error: $(cat "$out/stderr")"
done <<EOF_CASES
--version|Lunesk $version|Lunesk $version
--help|Usage: lunesk [--help] [--version]|      --version  show the version and exit
-h|Usage: lunesk [--help] [--version]|  -h, --help     show this help and exit
EOF_CASES

# The answer is the whole run, wherever the option stands.
run_without_display -style fusion --version >"$out/stdout" 2>&1 ||
  fail "lunesk -style fusion --version did not exit 0"
[ "$(cat "$out/stdout")" = "Lunesk $version" ] || fail "option after another printed '$(cat "$out/stdout")'"

# An answer that cannot be written is a failure, not a silent success.
run_without_display --help >/dev/full 2>/dev/null && fail "lunesk --help >/dev/full exited 0"

finish
