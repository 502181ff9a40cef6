// The settings file as whatever may stand at its path: a plain file in a
// read-only folder, a file the user may not write, one of another owner, a
// link, a hard-linked file, a FIFO, a device. Each case is read and written by
// an ordinary user in a child process, so that root's powers do not hide
// permission faults and a read that blocks fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/sys/profile.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

const std::string kOld = "[Dimensions]\r\nWidth=515\r\n";
const std::string kNew = "[Dimensions]\r\nWidth=1024\r\n";  // Width=1024 over kOld
const std::string kCreated = "[Dimensions]\nWidth=1024\n";  // Width=1024 in a new file

// The folder a case builds its files in, owned by the ordinary user; the
// names of files are relative to it.
class Scene {
 public:
  explicit Scene(const ScratchDir& scratch) : folder_(scratch.Path("f")), user_(OrdinaryUser()) {
    ::chmod(scratch.Path().c_str(), 0711);
    Folder("");
  }
  // Read-only folders would stop a non-root runner from cleaning up.
  ~Scene() {
    ::chmod(folder_.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (fs::is_directory(entry.symlink_status())) ::chmod(entry.path().c_str(), 0755);
    }
  }

  std::string Path(const std::string& name) const { return name.empty() ? folder_ : folder_ + "/" + name; }
  void Folder(const std::string& name, mode_t mode = 0755) const {
    ::mkdir(Path(name).c_str(), 0700);
    Own(name, user_);
    ::chmod(Path(name).c_str(), mode);
  }
  void File(const std::string& name, const std::string& content, mode_t mode) const {
    File(name, content, mode, user_);
  }
  void File(const std::string& name, const std::string& content, mode_t mode, UserIds owner) const {
    WriteFileBytes(Path(name), content);
    Own(name, owner);
    ::chmod(Path(name).c_str(), mode);
  }
  void Link(const std::string& name, const std::string& target) const {
    ::symlink(target.c_str(), Path(name).c_str());
    ::lchown(Path(name).c_str(), user_.uid, user_.gid);
  }
  void HardLink(const std::string& name, const std::string& existing) const {
    ::link(Path(existing).c_str(), Path(name).c_str());
  }
  void Fifo(const std::string& name) const {
    ::mkfifo(Path(name).c_str(), 0644);
    Own(name, user_);
  }
  void ReadOnly(const std::string& folder) const { ::chmod(Path(folder).c_str(), 0555); }

  // Root, for files of another owner; only root can make them.
  static UserIds Other() { return {0, 0}; }
  UserIds User() const { return user_; }

 private:
  void Own(const std::string& name, UserIds owner) const {
    if (RunningAsRoot()) ::chown(Path(name).c_str(), owner.uid, owner.gid);
  }

  std::string folder_;
  UserIds user_;
};

enum class Inode {
  kSame,      // rewritten in place
  kReplaced,  // a new file renamed over the old one
  kAny,
};

struct KindCase {
  const char* name;
  void (*setup)(const Scene&);
  const char* read;   // Dimensions/Width as read, "d" being the default
  bool written;       // whether Width=1024 is written
  const char* file;   // the file that holds the contents afterwards...
  std::string after;  // ...and its bytes (kOld when not written)
  Inode inode;
};

const KindCase kCases[] = {
    {"plain file", [](const Scene& s) { s.File("Brisko.ini", kOld, 0640); }, "515", true, "Brisko.ini", kNew,
     Inode::kReplaced},
    {"missing file", [](const Scene&) {}, "d", true, "Brisko.ini", kCreated, Inode::kAny},
    {"writable file in a read-only folder",
     [](const Scene& s) {
       s.File("Brisko.ini", kOld, 0644);
       s.ReadOnly("");
     },
     "515", true, "Brisko.ini", kNew, Inode::kSame},
    {"missing file in a read-only folder", [](const Scene& s) { s.ReadOnly(""); }, "d", false, nullptr, "",
     Inode::kAny},
    {"read-only file", [](const Scene& s) { s.File("Brisko.ini", kOld, 0444); }, "515", false, "Brisko.ini", kOld,
     Inode::kSame},
    {"read-only file in a read-only folder",
     [](const Scene& s) {
       s.File("Brisko.ini", kOld, 0444);
       s.ReadOnly("");
     },
     "515", false, "Brisko.ini", kOld, Inode::kSame},
    {"file the user may write but not read", [](const Scene& s) { s.File("Brisko.ini", kOld, 0200); }, "d", false,
     "Brisko.ini", kOld, Inode::kSame},
    {"hard-linked file",
     [](const Scene& s) {
       s.File("Brisko.ini", kOld, 0644);
       s.HardLink("other.ini", "Brisko.ini");
     },
     "515", true, "other.ini", kNew, Inode::kSame},
    {"hard-linked file getting shorter",
     [](const Scene& s) {
       s.File("Brisko.ini", "[Dimensions]\r\nWidth=515151\r\n", 0644);
       s.HardLink("other.ini", "Brisko.ini");
     },
     "515151", true, "other.ini", kNew, Inode::kSame},
    {"hard-linked file with set-ID bits, which a write clears",
     [](const Scene& s) {
       s.File("Brisko.ini", kOld, 06775);
       s.HardLink("other.ini", "Brisko.ini");
     },
     "515", true, "Brisko.ini", kNew, Inode::kSame},
    {"file with set-ID bits", [](const Scene& s) { s.File("Brisko.ini", kOld, 06775); }, "515", true, "Brisko.ini",
     kNew, Inode::kReplaced},
    {"link to a file",
     [](const Scene& s) {
       s.File("real.ini", kOld, 0600);
       s.Link("Brisko.ini", "real.ini");
     },
     "515", true, "real.ini", kNew, Inode::kReplaced},
    {"dangling link", [](const Scene& s) { s.Link("Brisko.ini", "real.ini"); }, "d", true, "real.ini", kCreated,
     Inode::kAny},
    {"chain of links, the second relative to its own folder",
     [](const Scene& s) {
       s.Folder("sub");
       s.File("sub/real.ini", kOld, 0644);
       s.Link("sub/hop", "real.ini");
       s.Link("Brisko.ini", "sub/hop");
     },
     "515", true, "sub/real.ini", kNew, Inode::kReplaced},
    {"dangling chain of links",
     [](const Scene& s) {
       s.Folder("sub");
       s.Link("sub/hop", "real.ini");
       s.Link("Brisko.ini", "sub/hop");
     },
     "d", true, "sub/real.ini", kCreated, Inode::kAny},
    {"link to a file in a read-only folder",
     [](const Scene& s) {
       s.Folder("ro");
       s.File("ro/real.ini", kOld, 0644);
       s.ReadOnly("ro");
       s.Link("Brisko.ini", "ro/real.ini");
     },
     "515", true, "ro/real.ini", kNew, Inode::kSame},
    {"dangling link into a missing folder", [](const Scene& s) { s.Link("Brisko.ini", "missing/real.ini"); }, "d",
     false, nullptr, "", Inode::kAny},
    {"link to itself", [](const Scene& s) { s.Link("Brisko.ini", "Brisko.ini"); }, "d", false, nullptr, "",
     Inode::kAny},
    {"FIFO", [](const Scene& s) { s.Fifo("Brisko.ini"); }, "d", false, nullptr, "", Inode::kAny},
    {"link to an endless device", [](const Scene& s) { s.Link("Brisko.ini", "/dev/zero"); }, "d", false, nullptr, "",
     Inode::kAny},
    {"link to an empty device", [](const Scene& s) { s.Link("Brisko.ini", "/dev/null"); }, "d", false, nullptr, "",
     Inode::kAny},
};

// Only root can make these files.
const KindCase kOtherOwnerCases[] = {
    {"file of another owner that the user may write",
     [](const Scene& s) { s.File("Brisko.ini", kOld, 0666, Scene::Other()); }, "515", true, "Brisko.ini", kNew,
     Inode::kSame},
    {"file of another owner that the user may not write",
     [](const Scene& s) { s.File("Brisko.ini", kOld, 0644, Scene::Other()); }, "515", false, "Brisko.ini", kOld,
     Inode::kSame},
    {"file of a group the user is not in",
     [](const Scene& s) {
       s.File("Brisko.ini", kOld, 0664, {s.User().uid, Scene::Other().gid});
     },
     "515", true, "Brisko.ini", kNew, Inode::kSame},
};

// What a case must not change: for every entry of the folder, its kind,
// inode, mode, owner and, for a link, where it points.
struct EntryState {
  mode_t mode;
  ino_t inode;
  uid_t uid;
  gid_t gid;
  std::string link;
  bool operator==(const EntryState&) const = default;
  friend void PrintTo(const EntryState& e, std::ostream* out) {
    *out << "mode " << std::oct << e.mode << std::dec << " inode " << e.inode << " owner " << e.uid << ":" << e.gid
         << (e.link.empty() ? "" : " link to " + e.link);
  }
};

std::map<std::string, EntryState> Snapshot(const Scene& scene) {
  std::map<std::string, EntryState> entries;
  for (const auto& entry : fs::recursive_directory_iterator(scene.Path(""))) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    EntryState state{st.st_mode, st.st_ino, st.st_uid, st.st_gid, ""};
    if (S_ISLNK(st.st_mode)) state.link = fs::read_symlink(entry.path()).string();
    entries[entry.path().lexically_relative(scene.Path("")).string()] = state;
  }
  return entries;
}

void ExpectStatesKept(const KindCase& c, std::map<std::string, EntryState> before,
                      std::map<std::string, EntryState> after, const Scene& scene) {
  if (c.file && after.count(c.file) && !before.count(c.file)) {
    const EntryState& created = after[c.file];
    EXPECT_EQ(created.mode, S_IFREG | 0644) << "a new file follows the umask";
    EXPECT_EQ(created.uid, scene.User().uid);
    after.erase(c.file);
  } else if (c.file && c.inode != Inode::kSame) {
    EXPECT_EQ(c.inode == Inode::kReplaced, after[c.file].inode != before[c.file].inode)
        << "the file was not replaced through a temporary file";
    before[c.file].inode = after[c.file].inode;
  }
  EXPECT_EQ(after, before) << "an entry appeared, went or changed its kind, inode, mode, "
                              "owner or link";
}

void RunCase(const KindCase& c) {
  SCOPED_TRACE(c.name);
  ScratchDir scratch;
  Scene scene(scratch);
  c.setup(scene);
  const std::string path = scene.Path("Brisko.ini");
  const auto before = Snapshot(scene);
  const ChildOutcome outcome = RunAsOrdinaryUser([&] {
    const bool read_right = GetPrivateProfileString("Dimensions", "Width", "d", path) == c.read;
    const bool written = WritePrivateProfileString("Dimensions", "Width", "1024", path);
    return (read_right ? 1 : 0) | (written ? 2 : 0);
  });
  ASSERT_TRUE(outcome.exited) << outcome.what;
  EXPECT_TRUE(outcome.code & 1) << "Width did not read as " << c.read;
  EXPECT_EQ((outcome.code & 2) != 0, c.written) << "the write's result";
  ExpectStatesKept(c, before, Snapshot(scene), scene);
  if (c.file) {
    // Made readable only now, the modes having been compared.
    if (::access(scene.Path(c.file).c_str(), R_OK) != 0) ::chmod(scene.Path(c.file).c_str(), 0600);
    EXPECT_EQ(ReadFileBytes(scene.Path(c.file)), c.after);
  }
}

TEST(ProfileFileKinds, ReadAndWrittenAsAnOrdinaryUser) {
  for (const KindCase& c : kCases) RunCase(c);
}

TEST(ProfileFileKinds, FilesOfAnotherOwnerOrGroup) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can make files of another owner";
  for (const KindCase& c : kOtherOwnerCases) RunCase(c);
}

}  // namespace

}  // namespace lunesk
