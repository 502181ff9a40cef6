#pragma once
// Reading a settings file whole, and writing one whole: through a temporary
// file and a rename where that is safe, so that a reader or a crash sees
// either the old contents or the new; in place where a rename would change
// what the file is.
#include <string>

namespace lunesk {

enum class FileReadResult { kRead, kMissing, kFailed };

// Only a regular file is read, and opening it never waits. kMissing when the
// path names nothing (a dangling link too); kFailed for anything else that is
// no readable regular file: a directory, a FIFO, a device, no permission, an
// I/O error.
FileReadResult ReadWholeFile(const std::string& path, std::string& content);

// Makes the file at `path` hold `content`. A chain of links is followed to
// its end and the file there is written, or created when missing; the links
// stay as they are.
// - A missing file is made through a temporary file in its folder, with 0666
//   less the umask.
// - An existing file must be a regular file that the user may write.
// - A file with one name, in a folder the user may write, whose owner and
//   group a new file can be given, is replaced through a temporary file that
//   takes its mode, owner and group.
// - Any other (a read-only folder, a hard-linked file, an owner that cannot
//   be kept) is rewritten in place, keeping its inode. It grows first, so
//   that a full disk fails before an old byte is overwritten.
// On Windows the same rules hold with the system's means: the file is
// replaced with ReplaceFile, which keeps its attributes and security, and
// rewritten in place where the folder takes no new file or the file has
// more than one name; a file with the read-only attribute is not written; a
// link whose target is missing makes the write fail.
// Returns false on failure. A failure before the first byte of the file is
// written leaves the old file whole and no temporary file behind.
bool ReplaceWholeFile(const std::string& path, const std::string& content);

}  // namespace lunesk
