# Shared by the install checks: failures are counted and listed, so one run
# shows every missing file at once; `finish` turns them into the exit code.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_file() {
  [ -f "$1" ] || fail "missing $1"
}

# Width and height of a PNG, read from its header, as "WxH".
png_size() {
  local bytes
  bytes=($(od -An -tu1 -j16 -N8 "$1"))
  [ ${#bytes[@]} -eq 8 ] || return 1
  echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

is_png() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
}

# A copyright file in Debian's machine-readable format that puts every file
# under the MIT licence, from Lunesk's developers, and carries the terms of
# LICENSE (given) word for word, indented as the format asks.
expect_mit_copyright() {
  local copyright=$1 licence=$2
  if [ ! -f "$copyright" ]; then
    fail "missing $copyright"
    return
  fi
  [ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$copyright is not in Debian's machine-readable copyright format"
  grep -qi proprietary "$copyright" && fail "$copyright still calls the program proprietary"
  # Paragraphs are separated by empty lines; an empty line within a text is " .".
  local files terms
  files=$(awk -v RS= '/^Files: \*\n/' "$copyright")
  grep -qx 'Copyright: 2026 Lunesk developers' <<<"$files" || fail "$copyright: no 'Copyright: 2026 Lunesk developers' for Files: *"
  grep -qx 'License: MIT' <<<"$files" || fail "$copyright: Files: * is not under 'License: MIT'"
  terms=$(awk -v RS= '/^License: MIT\n/' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
  [ "$terms" = "$(sed -n '/^Permission is hereby granted/,$p' "$licence")" ] ||
    fail "$copyright: the text of License: MIT is not the terms in $licence"
}

scratch_dir() {
  mktemp -d "${TMPDIR:-/tmp}/lunesk-install-XXXXXX"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
