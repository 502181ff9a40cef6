/*
 * Checks GetCurrentDirectory with the process moved into a plain folder, a very deep one and a
 * removed one. Each test declares its ScratchDir before the DirectoryChange, so the process has
 * stepped out again before the folder is deleted.
 */
#include "platform/sys/current_directory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

// Changes the process's directory for one test and puts it back.
class DirectoryChange {
 public:
  explicit DirectoryChange(const std::string& to) : from_(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
  }
  ~DirectoryChange() { std::filesystem::current_path(from_); }

 private:
  std::filesystem::path from_;
};

TEST(GetCurrentDirectory, IsTheProcessDirectory) {
  ScratchDir dir;
  // The temporary directory may be reached through a link, while the system reports the resolved
  // path.
  std::string real = std::filesystem::canonical(dir.Path()).string();
  DirectoryChange change(real);
  EXPECT_EQ(GetCurrentDirectory(), real);
}

TEST(GetCurrentDirectory, HasNoLengthLimit) {
  ScratchDir dir;
  std::string deep = std::filesystem::canonical(dir.Path()).string();
  // Twelve names of 60 characters, each with a separator, add 732 characters, while each name
  // stays within the usual limit of 255.
  for (int i = 0; i < 12; ++i) {
    deep = (std::filesystem::path(deep) / std::string(60, static_cast<char>('a' + i))).string();
  }
  std::filesystem::create_directories(deep);
  ASSERT_GT(deep.size(), 700u);
  DirectoryChange change(deep);
  EXPECT_EQ(GetCurrentDirectory(), deep);
}

TEST(GetCurrentDirectory, RemovedDirectoryIsAnError) {
  ScratchDir dir;
  std::string gone = dir.Path("gone");
  std::filesystem::create_directory(gone);
  DirectoryChange change(gone);
  std::error_code refused;
  if (!std::filesystem::remove(gone, refused)) {
    GTEST_SKIP() << "this system keeps a current directory from being removed";
  }
  EXPECT_THROW(GetCurrentDirectory(), std::system_error);
}

}  // namespace

}  // namespace lunesk
