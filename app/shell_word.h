#pragma once
// Text made safe to paste into a shell command line.
#include <string>

namespace lunesk {

// `text` as one shell word: as it is when it holds only characters a shell
// takes literally, else in single quotes (a quote inside becoming '\'').
std::string ShellWord(const std::string& text);

// A folder for a command line: "~/..." when it lies inside `home`, else the
// whole path as one shell word.
std::string ShellFolder(const std::string& folder, const std::string& home);

}  // namespace lunesk
