#pragma once
// The profile functions: reading and writing one value of an INI-style
// settings file by section and key.
//
// File layout: "[Section]" lines open sections; "key=value" lines inside them
// hold the values; anything else (blank lines, ";" comments) is kept but
// means nothing. Lines may end in CR LF, LF or a lone CR. Section and key
// names match without regard to ASCII case; where a name occurs twice, the
// first occurrence counts.
#include <cstddef>
#include <string>

namespace lunesk {

// The most characters a read returns; longer values are cut.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// The value of `key` in `section` of the file at `path`, trimmed of
// surrounding blanks and of one pair of matching quotes (' or ") around it.
// `default_value` when the file, the section or the key is missing; a key
// present with an empty value gives "". Either result is cut to
// kMaxProfileValueLength characters.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& default_value, const std::string& path);

// Sets `key` in `section` to `value`: in place where the key stands (its
// spelling in the file kept), else as a new line after the last key of its
// section, else as a new section with that key at the end of the file. All
// other lines stay byte for byte. New lines take the file's first line end,
// the platform's (CR LF on Windows, LF elsewhere) in a new file or one that
// has none, but CR LF where a lone CR would join an empty LF
// line after it; a last line without a line end gets one when a line is added
// after it. The file is created when missing (its directory
// must exist).
//
// Each CR and LF in `value` is written as a space, so a value can never
// start a new line or key. Blanks and quotes around a value are written as
// given, and a read then strips them.
//
// The file is replaced as a whole through a temporary file in its directory
// where that is safe, else rewritten in place (see ReplaceWholeFile); a link
// stays a link and its target is written. Only a regular file that the user
// may write is written; anything else at the path (a FIFO, a device) reads as
// missing and fails to write. Returns false on failure and
// for names that could not be read back (a section name holding "]", a key
// holding "=" or starting with ";" or "[", either holding a line break or
// being blank). With an empty section or key nothing is written and true is
// returned: there is no cache to flush.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path);

}  // namespace lunesk
