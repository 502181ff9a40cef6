#pragma once
// A settings file opened by path, read and written value by value through
// the profile functions. Creating one touches no file; every write goes to
// the file at once.
#include <string>

namespace lunesk {

class TIniFile {
 public:
  explicit TIniFile(std::string file_name);
  // Flushes through the profile functions; the result is not looked at.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return file_name_; }

  // Reads never throw. A value that is no valid integer (empty, letters, out
  // of range, a sign before a hex prefix) reads as the default, as a missing
  // key does.
  int ReadInteger(const std::string& section, const std::string& key, int default_value) const;
  // Any integer but 0 is true.
  bool ReadBool(const std::string& section, const std::string& key, bool default_value) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& default_value) const;

  // Writes throw EIniFileException "Unable to write to <path>" on failure.
  void WriteInteger(const std::string& section, const std::string& key, int value);
  // Written as "1" or "0".
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

 private:
  std::string file_name_;
};

}  // namespace lunesk
