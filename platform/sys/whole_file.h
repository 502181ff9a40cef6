#pragma once
// Reading a file whole, and replacing one whole so that a reader or a crash
// sees either the old contents or the new, never a mix.
#include <string>

enum class FileReadResult { kRead, kMissing, kFailed };

// kMissing when the path names nothing; kFailed for any other error
// (a directory, no permission, an I/O error).
FileReadResult ReadWholeFile(const std::string& path, std::string& content);

// Writes `content` to a temporary file beside `path`, syncs it and renames
// it over `path`. The result keeps the old file's permission bits (and owner,
// where allowed); a new file gets 0666 less the umask. A symbolic link is
// followed, so the file it names is the one replaced. On any failure the old
// file is untouched, the temporary file is removed and false is returned.
bool ReplaceWholeFile(const std::string& path, const std::string& content);
