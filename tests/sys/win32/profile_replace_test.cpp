// The settings file on Windows: what rests on its file system. Attributes,
// hard links, long and non-ASCII paths, device names.
#include "platform/sys/win32/windows_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sys/profile.h"
#include "platform/sys/win32/wide_path.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

namespace fs = std::filesystem;

namespace {

// The two differ only in the value, so comparing whole files also shows that the section line and
// the CR LF ends survive a write.
const std::string kOld = "[Dimensions]\r\nWidth=515\r\n";
const std::string kNew = "[Dimensions]\r\nWidth=1024\r\n";

// A path that can't be queried gives INVALID_FILE_ATTRIBUTES, which has every bit set, so a bit
// test alone doesn't prove the file is there; the tests compare its content as well.
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(WideFromUtf8(path).c_str()); }

DWORD LinksOf(const std::string& path) {
  // Asking for attributes only, and sharing everything, keeps this handle from getting in the way
  // of other opens of the file.
  HANDLE file =
      ::CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  // Zeroed, so that a failed open or query reports 0 links, a count no existing file has.
  BY_HANDLE_FILE_INFORMATION info{};
  ::GetFileInformationByHandle(file, &info);
  ::CloseHandle(file);
  return info.nNumberOfLinks;
}

TEST(WritePrivateProfileStringWin32, ReplacedFileKeepsItsAttributes) {
  for (DWORD kept : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                     DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE}}) {
    SCOPED_TRACE(kept);
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    WriteFileBytes(path, kOld);
    ASSERT_TRUE(::SetFileAttributesW(WideFromUtf8(path).c_str(), kept));
    ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "1024", path));
    EXPECT_EQ(ReadFileBytes(path), kNew);
    // Masked, because the file may carry further attributes, such as the archive bit, beside the
    // ones set here.
    EXPECT_EQ(AttributesOf(path) & kept, kept);
    // The exact list also catches a temporary file left beside the settings file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Brisko.ini"});
  }
}

TEST(WritePrivateProfileStringWin32, ReadOnlyFileIsReadButNotWritten) {
  ScratchDir dir;
  std::string path = dir.Path("Brisko.ini");
  WriteFileBytes(path, kOld);
  const std::wstring wide = WideFromUtf8(path);
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  // The attribute bars writing only, so the stored value comes back and not the default "d".
  EXPECT_EQ(GetPrivateProfileString("Dimensions", "Width", "d", path), "515");
  EXPECT_FALSE(WritePrivateProfileString("Dimensions", "Width", "1024", path));
  // Checked before the attributes are reset below: the refused write must not have cleared the bit
  // on its way.
  EXPECT_TRUE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY);
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileBytes(path), kOld);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Brisko.ini"});
}

// A replacement would part the names; the file they share is written.
TEST(WritePrivateProfileStringWin32, HardLinkedFileIsRewrittenInPlace) {
  // The new content is 26 bytes. The first old one has 25, so the file must grow; the second has
  // 28, so it must also be cut, or two stale bytes would remain at the end.
  for (const std::string& before : {kOld, std::string("[Dimensions]\r\nWidth=515151\r\n")}) {
    SCOPED_TRACE(before);
    ScratchDir dir;
    std::string path = dir.Path("Brisko.ini");
    std::string other = dir.Path("other.ini");
    WriteFileBytes(path, before);
    ASSERT_TRUE(::CreateHardLinkW(WideFromUtf8(other).c_str(), WideFromUtf8(path).c_str(), nullptr));
    ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "1024", path));
    // Read through the name that was not written to: had the write put a new file under `path`,
    // this one would still hold the old content.
    EXPECT_EQ(ReadFileBytes(other), kNew);
    EXPECT_EQ(ReadFileBytes(path), kNew);
    // Still 2 only if both names lead to the same file.
    EXPECT_EQ(LinksOf(path), 2u);
    EXPECT_EQ(dir.Entries().size(), 2u) << "a temporary file was left behind";
  }
}

TEST(WritePrivateProfileStringWin32, NothingButAFileInAnExistingFolderIsWritten) {
  ScratchDir dir;
  fs::create_directory(dir.Path("folder.ini"));
  WriteFileBytes(dir.Path("folder.ini/inside"), kOld);
  WriteFileBytes(dir.Path("plain"), "not a folder");
  // In turn: a folder that doesn't exist, a plain file in a folder's place, a folder in the file's
  // place, and two names Windows reserves for devices.
  const std::string paths[] = {dir.Path("missing/Brisko.ini"), dir.Path("plain/Brisko.ini"), dir.Path("folder.ini"),
                               dir.Path("NUL"), dir.Path("CON")};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Reading such a path is no error to the caller; it gives the default.
    EXPECT_EQ(GetPrivateProfileString("Dimensions", "Width", "d", path), "d");
    EXPECT_FALSE(WritePrivateProfileString("Dimensions", "Width", "1024", path));
  }
  EXPECT_EQ(ReadFileBytes(dir.Path("folder.ini/inside")), kOld);
  EXPECT_EQ(ReadFileBytes(dir.Path("plain")), "not a folder");
  // The write must not create the folder it lacks.
  EXPECT_FALSE(FileExists(dir.Path("missing")));
  // Just folder.ini and plain: no temporary file, and no file named after a device.
  EXPECT_EQ(dir.Entries().size(), 2u);
}

// Paths come as UTF-8 and may pass the classic limit of 260 characters;
// the program adds "/Brisko.ini" to the current directory's "\" path.
// The names in a folder, asked of the system itself: the C++ library's
// folder calls stop at the classic limit.
std::vector<std::wstring> NamesIn(const std::string& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &found);
  // An empty list fails the callers' comparisons, so a folder that can't be searched doesn't pass
  // unnoticed.
  if (search == INVALID_HANDLE_VALUE) return names;
  // The first entry came with the opening of the search, so it is handled before asking for the
  // next.
  do {
    const std::wstring name = found.cFileName;
    // Every folder lists itself and its parent; without them the list can be compared with the
    // files expected.
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

TEST(WritePrivateProfileStringWin32, LongAndNonAsciiPaths) {
  ScratchDir dir;
  std::string deep = dir.Path();
  // Five levels of a separator and 60 letters add 305 characters, past 260 wherever the scratch
  // directory lies, while each name stays well under the limit for a single one. CreateDirectoryW
  // makes only the last folder of a path, hence one call per level.
  for (int i = 0; i < 5; ++i) {
    deep += "\\" + std::string(60, static_cast<char>('a' + i));
    ASSERT_TRUE(::CreateDirectoryW(WidePath(deep).c_str(), nullptr)) << deep;
  }
  ASSERT_GT(deep.size(), std::size_t{MAX_PATH});
  // The name ends in a two-byte and a three-byte UTF-8 sequence.
  const std::string non_ascii = dir.Path() + "\\Einstellungen-\xC3\xBC\xE2\x82\xAC";
  ASSERT_TRUE(::CreateDirectoryW(WidePath(non_ascii).c_str(), nullptr));
  for (const std::string& folder : {deep, non_ascii}) {
    SCOPED_TRACE(folder);
    const std::string path = folder + "/Brisko.ini";
    ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "515", path));
    // The first write had to create the file; this one meets an existing file, so both ways are
    // tried in each folder.
    ASSERT_TRUE(WritePrivateProfileString("Dimensions", "Width", "1024", path));
    EXPECT_EQ(GetPrivateProfileString("Dimensions", "Width", "d", path), "1024");
    EXPECT_EQ(NamesIn(folder), std::vector<std::wstring>{L"Brisko.ini"});
  }
  // The top of the deep chain and the non-ASCII folder, nothing else.
  EXPECT_EQ(NamesIn(dir.Path()).size(), 2u);
}

}  // namespace

}  // namespace lunesk
