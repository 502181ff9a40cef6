// The current directory on Windows comes as UTF-8. (Its length past the
// classic limit is the shared test's.)
#include "platform/sys/win32/windows_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sys/current_directory.h"
#include "platform/sys/win32/wide_path.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace {

// Sets the process's directory through the system call itself, and puts it
// back afterwards.
class CurrentDirectoryAt {
 public:
  explicit CurrentDirectoryAt(const std::wstring& to) : from_(Current()) {
    set_ = ::SetCurrentDirectoryW(to.c_str()) != 0;
  }
  ~CurrentDirectoryAt() { ::SetCurrentDirectoryW(from_.c_str()); }
  bool set() const { return set_; }

 private:
  static std::wstring Current() {
    std::wstring buffer(::GetCurrentDirectoryW(0, nullptr), L'\0');
    buffer.resize(::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data()));
    return buffer;
  }
  std::wstring from_;
  bool set_ = false;
};

TEST(GetCurrentDirectoryWin32, NonAsciiNamesComeAsUtf8) {
  ScratchDir dir;
  const std::string folder = dir.Path() + "\\\xD0\x9F\xD0\xBE\xD1\x80\xD1\x82-\xC3\xBC";
  std::filesystem::create_directory(std::filesystem::path(WideFromUtf8(folder)));
  CurrentDirectoryAt change(WideFromUtf8(folder));
  ASSERT_TRUE(change.set());
  EXPECT_EQ(GetCurrentDirectory(), folder);
}

}  // namespace

}  // namespace lunesk
