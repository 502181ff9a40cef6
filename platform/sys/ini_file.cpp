/*
 * Turns typed settings into text and back, and hands each call to the profile functions with the
 * stored path. Integers and booleans go through the string methods, and no value is cached between
 * calls.
 */
#include "platform/sys/ini_file.h"

#include <cstdint>

#include "platform/sys/exception.h"
#include "platform/sys/profile.h"
#include "platform/sys/str_to_int.h"

namespace lunesk {

TIniFile::TIniFile(std::string file_name) : file_name_(std::move(file_name)) {}

// The empty section makes this call return true before it reads or writes the file.
TIniFile::~TIniFile() { WritePrivateProfileString("", "", "", file_name_); }

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int default_value) const {
  std::int32_t value = default_value;
  TryStrToInt(ReadString(section, key, ""), value);
  return value;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool default_value) const {
  // A stored "2" reads as true, while "yes" is no integer and gives the default.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& default_value) const {
  return GetPrivateProfileString(section, key, default_value, file_name_);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // False also comes back for refused names, such as a key holding "=", so this can throw for a
  // writable file.
  if (!WritePrivateProfileString(section, key, value, file_name_)) {
    throw EIniFileException("Unable to write to " + file_name_);
  }
}

}  // namespace lunesk
