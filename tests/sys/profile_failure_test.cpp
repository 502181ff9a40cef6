/*
 * Puts the settings writer in front of faults the operating system produces, and checks that a
 * refused write returns false and leaves the old bytes and the folder's entries as they were. The
 * faults are real ones: impossible parent folders, a directory at the target path, a file size
 * limit, a missing read permission. Scratch folders keep the cases apart, and their listings show
 * whether a temporary file stayed behind. The last three tests cover writes that succeed, which
 * must keep the old mode, obey the umask and go through a link.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sys/profile.h"
#include "platform/sys/whole_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

const std::string kOld = "[Dimensions]\r\nWidth=515\r\n";

// Masking with 07777 drops the file type and keeps the permission, set-ID and sticky bits, so the
// result compares directly with a mode given to chmod. Links are followed, as stat does.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(WritePrivateProfileStringFailure, DirectoryThatCannotHoldTheFile) {
  ScratchDir dir;
  WriteFileBytes(dir.Path("plain"), "not a directory");
  // The parent folder fails in three ways: it does not exist, it is a plain file, or it lies in
  // /proc, where even root cannot create a file.
  const std::string paths[] = {dir.Path("missing/Brisko.ini"), dir.Path("plain/Brisko.ini"), "/proc/self/Brisko.ini"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(WritePrivateProfileString("Dimensions", "Width", "1", path));
    EXPECT_FALSE(FileExists(path));
  }
  // The writer must not create the missing parent folder on its way to failing.
  EXPECT_FALSE(FileExists(dir.Path("missing")));
  EXPECT_EQ(ReadFileBytes(dir.Path("plain")), "not a directory");
}

TEST(WritePrivateProfileStringFailure, PathThatIsADirectoryIsLeftAlone) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  ::mkdir(path.c_str(), 0755);
  WriteFileBytes(path + "/inside", kOld);
  EXPECT_FALSE(WritePrivateProfileString("Dimensions", "Width", "1", path));
  EXPECT_EQ(ReadFileBytes(path + "/inside"), kOld);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Brisko.ini"});
}

// The rename is the last step; when it fails the new contents must go.
TEST(ReplaceWholeFileFailure, FailedRenameRemovesTheTemporaryFile) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  ::mkdir(path.c_str(), 0755);
  WriteFileBytes(path + "/inside", kOld);
  // Renaming a plain file over a directory fails, so the new contents get as far as that step and
  // the listing below must show the directory alone.
  EXPECT_FALSE(ReplaceWholeFile(path, "new contents"));
  EXPECT_EQ(ReadFileBytes(path + "/inside"), kOld);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Brisko.ini"});
}

// A file size limit makes the kernel refuse the write as a full disk would.
// Done in a child so the limit cannot reach the rest of the tests. A second
// name makes the file one that is rewritten in place.
TEST(WritePrivateProfileStringFailure, FullDiskLeavesTheOldFileWhole) {
  for (bool hard_linked : {false, true}) {
    SCOPED_TRACE(hard_linked ? "rewritten in place" : "replaced through a temporary file");
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    WriteFileBytes(path, kOld);
    std::vector<std::string> entries{"Brisko.ini"};
    if (hard_linked) {
      ASSERT_EQ(::link(path.c_str(), dir.Path("other.ini").c_str()), 0);
      entries.push_back("other.ini");
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      // Room for the old bytes, not one more; the new ones differ early on.
      rlimit limit{kOld.size(), RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      // The new text would take 14 + 6 + 100 + 2 = 122 bytes against a limit of 25, and with
      // SIGXFSZ ignored the write gets an error instead of the child being killed. The first 25
      // bytes still fit and differ from offset 20 on, so an in-place rewrite that merely stopped
      // there would have damaged the value. The child answers by exit code alone, and _exit skips
      // the cleanup inherited from the parent.
      bool written = WritePrivateProfileString("Dimensions", "Width", std::string(100, '9'), path);
      ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this must hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(ReadFileBytes(path), kOld);
    auto names = dir.Entries();
    // Sorting removes any dependence on listing order; entries is already sorted, as 'B' comes
    // before 'o'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, entries);
  }
}

TEST(WritePrivateProfileStringFailure, FileThatCannotBeReadIsNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  // Mode 0200 allows writing but not reading. A writer that took the unreadable file for an empty
  // one would lose the settings in it. The later change to 0600 lets the test itself read the
  // bytes.
  WriteFileBytes(path, kOld);
  ::chmod(path.c_str(), 0200);
  EXPECT_FALSE(WritePrivateProfileString("Dimensions", "Width", "1", path));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadFileBytes(path), kOld);
}

TEST(WritePrivateProfileStringAttributes, KeepsThePermissionsOfTheOldFile) {
  // A file that is replaced by a new one gets the new one's mode unless the old mode is carried
  // over; 02755 checks that the set-group-ID bit survives as well.
  for (mode_t mode : {0600, 0640, 0604, 0444, 0755, 02755}) {
    SCOPED_TRACE(mode);
    // Root may write a read-only file; anyone else is refused (file kinds test).
    if (!(mode & 0200) && ::geteuid() != 0) continue;
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    WriteFileBytes(path, kOld);
    ::chmod(path.c_str(), mode);
    ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "600", path));
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(ReadFileBytes(path), "[Dimensions]\r\nWidth=600\r\n");
  }
}

TEST(WritePrivateProfileStringAttributes, NewFileFollowsTheUmask) {
  for (mode_t mask : {022, 077, 002}) {
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test early. With mask 022 the expected mode is 0666 & ~022 = 0644.
    mode_t old_mask = ::umask(mask);
    bool written = WritePrivateProfileString("a", "k", "v", path);
    ::umask(old_mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
  }
}

TEST(WritePrivateProfileStringAttributes, WritesThroughASymbolicLink) {
  ScratchDir dir;
  std::string target = dir.Path("real.ini");
  std::string link = dir.Path("Brisko.ini");
  WriteFileBytes(target, kOld);
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "600", link));
  // lstat looks at the link itself. A rename onto the link's own path would leave a plain file
  // there and the old bytes in real.ini.
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target), "[Dimensions]\r\nWidth=600\r\n");
}

}  // namespace

}  // namespace lunesk
