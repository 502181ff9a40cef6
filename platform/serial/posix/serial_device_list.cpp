/*
 * Lists the serial devices found under a root folder by reading its /dev, and its /sys to leave
 * out ttyS nodes with no port behind them. ListSerialDevices gathers folder entries, picks the
 * numbers that follow a known prefix, sorts them and builds the paths again from prefix and
 * number. No device is opened, and no state is kept between calls.
 */
#include "platform/serial/serial_device_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace lunesk {

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A missing folder, such as by-id with no adapter plugged in, adds nothing and is no error.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

// The n of <prefix>n, or -1.
long NumberAfter(const std::string& name, const std::string& prefix) {
  // Names with other text after the prefix are refused: "ttyS" alone and "ttySAC0" give -1,
  // "ttyS4" gives 4.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  return std::strtol(name.c_str() + prefix.size(), nullptr, 10);
}

std::vector<long> NumbersOf(const std::vector<std::string>& names, const std::string& prefix) {
  std::vector<long> numbers;
  for (const std::string& name : names)
    if (long n = NumberAfter(name, prefix); n >= 0) numbers.push_back(n);
  // By number, ttyUSB9 comes before ttyUSB10; by name it would come after.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A ttyS node exists for every possible port; only those with a UART are real.
bool HasUart(const std::string& root, long n) {
  const std::string tty = root + "/sys/class/tty/ttyS" + std::to_string(n);
  std::ifstream type_file(tty + "/type");
  int type = 0;
  return Exists(tty + "/device") && (type_file >> type) && type != 0;
}

}  // namespace

std::vector<std::string> ListSerialDevices(const std::string& root) {
  std::vector<std::string> found;
  std::vector<std::string> by_id = Entries(root + "/dev/serial/by-id");
  std::sort(by_id.begin(), by_id.end());
  for (const std::string& name : by_id) found.push_back("/dev/serial/by-id/" + name);
  const std::vector<std::string> dev = Entries(root + "/dev");
  for (const char* prefix : {"ttyUSB", "ttyACM"})
    for (long n : NumbersOf(dev, prefix)) found.push_back("/dev/" + std::string(prefix) + std::to_string(n));
  for (long n : NumbersOf(dev, "ttyS"))
    if (HasUart(root, n)) found.push_back("/dev/ttyS" + std::to_string(n));
  return found;
}

}  // namespace lunesk
