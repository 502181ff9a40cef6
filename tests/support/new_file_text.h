#pragma once
// A settings file that the profile functions make holds the line end of the
// platform's own text files: CR LF on Windows, LF elsewhere.
#include <string>

namespace lunesk {

#ifdef _WIN32
inline const std::string kNewFileEol = "\r\n";
#else
inline const std::string kNewFileEol = "\n";
#endif

// `text`, written with "\n", as a new file holds it.
inline std::string NewFileText(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + kNewFileEol.size())) {
    text.replace(at, 1, kNewFileEol);
  }
  return text;
}

}  // namespace lunesk
