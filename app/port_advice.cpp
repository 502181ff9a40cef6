// Advice where port names lead through links, from what the machine shows.
#include "app/port_advice.h"

#include "app/shell_word.h"
#include "platform/serial/device.h"

namespace lunesk {

namespace {

constexpr size_t kMostListed = 6;

// "com3" for "COM3"; "" for a name no link can stand for.
std::string LinkName(const std::string& port) {
  const unsigned n = PortNumber(port);
  return n ? "com" + std::to_string(n) : "";
}

std::string LinkCommand(const std::string& device, const std::string& link, const PortSurroundings& around) {
  const std::string folder = ShellFolder(around.LinkFolder(), around.Home());
  return "mkdir -p " + folder + " && ln -sf " + ShellWord(device) + " " + folder + "/" + link;
}

struct Listing {
  std::string text;                           // the devices, each with what stands in the user's way
  std::string usable;                         // the first the user may link; "" when none
  std::string own_default;                    // the port's default, when the user may open it
  std::optional<DeviceAccess> group_to_join;  // the first one's a group would open
};

// What stands in the way of linking `device`, as the list notes it; a
// device that cannot be looked at gets no note and is not suggested.
std::string Note(const std::string& device, const CommFault& f, const PortSurroundings& around, Listing& listing) {
  const std::optional<DeviceAccess> a = around.Access(device);
  if (device == around.DefaultDevice(f.port)) {  // a link to it changes nothing
    if (a && a->may_open) listing.own_default = device;
    return f.port + "'s default";
  }
  if (!a) return "";
  if (a->may_open) {
    if (listing.usable.empty()) listing.usable = device;
    return "";
  }
  if (a->root_group || !a->group_may_use) return "root only";
  if (!listing.group_to_join) listing.group_to_join = a;
  return "group " + a->group;
}

Listing List(const std::vector<std::string>& devices, const CommFault& f, const PortSurroundings& around) {
  Listing listing;
  for (size_t i = 0; i < devices.size() && i < kMostListed; ++i) {
    const std::string note = Note(devices[i], f, around, listing);
    listing.text += (i ? ", " : "") + devices[i] + (note.empty() ? "" : " (" + note + ")");
  }
  if (devices.size() > kMostListed) listing.text += " and " + std::to_string(devices.size() - kMostListed) + " more";
  return listing;
}

// The way to a device when none is there to link.
std::string WhenNoneToLink(const Listing& listing, const CommFault& f, const std::string& link,
                           const PortSurroundings& around) {
  if (!listing.own_default.empty())
    return " To use " + listing.own_default + " as " + f.port + ", remove the link:\nrm " +
           ShellFolder(around.LinkFolder(), around.Home()) + "/" + link;
  if (!listing.group_to_join) return " None of them is open to you; ask the administrator for access.";
  const DeviceAccess& a = *listing.group_to_join;
  if (a.user_listed) return " None of them is open to you yet: log out and back in to get the group " + a.group + ".";
  return " None of them is open to you. Join the group " + a.group + ", then log out and back in:\nsudo usermod -aG " +
         ShellWord(a.group) + " " + ShellWord(a.user);
}

// The command goes on a line of its own, so that it never wraps mid-word.
}  // namespace

std::string DevicesToLink(const CommFault& f, const PortSurroundings& around) {
  const std::vector<std::string> devices = around.SerialDevices();
  const std::string link = LinkName(f.port);
  if (devices.empty()) {
    if (link.empty()) return "No serial device is present.";
    return "No serial device is present. Once one is connected, link it as " + f.port + ", for example:\n" +
           LinkCommand("/dev/ttyUSB0", link, around);
  }
  const Listing listing = List(devices, f, around);
  std::string text = "Serial devices here: " + listing.text + ".";
  if (link.empty()) return text;
  if (listing.usable.empty()) return text + WhenNoneToLink(listing, f, link, around);
  return text + " To use " + listing.usable + " as " + f.port + ":\n" + LinkCommand(listing.usable, link, around);
}

std::string AccessAdvice(const std::optional<DeviceAccess>& a) {
  if (!a) return "";
  if (a->root_group) return "\nIt belongs to the group root; ask the administrator for access.";
  if (!a->group_may_use)
    return "\nIts group, " + a->group + ", may not use it either; ask the administrator for access.";
  if (a->in_this_login) return "\nYou are in its group, " + a->group + ", already; ask the administrator for access.";
  if (a->user_listed)
    return "\nYou were added to its group, " + a->group + ", after this login began: log out and back in.";
  return "\nIt belongs to the group " + a->group + ": add yourself with sudo usermod -aG " + ShellWord(a->group) + " " +
         ShellWord(a->user) + ", then log out and back in (a new group counts from the next login).";
}

std::string HolderList(const std::vector<PortHolder>& holders) {
  std::string text;
  for (const PortHolder& h : holders)
    text += (text.empty() ? "" : ", ") +
            (h.program.empty() ? "pid " + std::to_string(h.pid) : h.program + " (pid " + std::to_string(h.pid) + ")");
  return text;
}

}  // namespace lunesk
