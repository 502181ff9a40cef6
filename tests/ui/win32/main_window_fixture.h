#pragma once
// The real TForm1 under Wine, built as the program's entry builds it, in a
// scratch folder that holds its settings; its windows read back through the
// window API, and its message queue pumped by hand. Shared by the main
// window's tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/win32/message_loop.h"
#include "tests/support/scratch_dir.h"

namespace lunesk {

// Answers the program's message boxes and remembers their texts; questions
// are answered as `yes` says.
class RecordingBoxes : public MessagePresenter {
 public:
  RecordingBoxes(std::vector<std::string>* texts, const bool* yes) : texts_(texts), yes_(yes) {}
  void Present(MessageKind, const std::string&, const std::string& text) override { texts_->push_back(text); }
  bool Ask(const std::string&, const std::string& text) override {
    texts_->push_back(text);
    return *yes_;
  }

 private:
  std::vector<std::string>* texts_;
  const bool* yes_;
};

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// Left, top, width and height within the parent's client area.
inline RECT PlaceOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryW(MAX_PATH, previous_dir_);
    SetCurrentDirectoryW(std::wstring(dir_.Path().begin(), dir_.Path().end()).c_str());
    previous_boxes_ = SetMessagePresenter(std::make_unique<RecordingBoxes>(&boxes_, &answer_yes_));
    StartApplication();
  }
  void TearDown() override {
    EndApplication();
    SetMessagePresenter(std::move(previous_boxes_));
    SetCurrentDirectoryW(previous_dir_);
  }

  // As the program's entry does, up to its message loop.
  void StartApplication() {
    app_ = std::make_unique<TApplication>(argc_, argv_);
    Application->SetTitle("Lunesk");
    Application->CreateForm(Form1);
  }
  void EndApplication() {
    app_.reset();
    Form1 = nullptr;
  }

  void WriteSettings(const std::string& text) { std::ofstream(dir_.Path() + "/Brisko.ini") << text; }

  void ShowAndSettle() {
    Form1->Show();
    Pump();
  }

  // Handles what is queued, as the application's loop does; true once the
  // run has been told to end.
  bool Pump() {
    bool quit = false;
    for (int round = 0; round < 20; ++round) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
          quit = true;
          continue;
        }
        HandleMessage(message);
      }
      Sleep(5);
    }
    return quit;
  }

  // A key as the keyboard sends it: down (made into a character by the
  // loop), then up, to the window holding the focus.
  void PressKey(WORD key) {
    HWND focus = GetFocus();
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(focus, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(focus, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
    Pump();
  }

  void Type(const std::string& text) {
    for (char c : text) PostMessageW(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
  }

  void HoldShift(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }

  void Click(HWND window) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Pump();
  }

  int argc_ = 1;
  char program_[8] = "lunesk";
  char* argv_[2] = {program_, nullptr};
  ScratchDir dir_;
  wchar_t previous_dir_[MAX_PATH] = {};
  std::vector<std::string> boxes_;
  bool answer_yes_ = false;
  std::unique_ptr<MessagePresenter> previous_boxes_;
  std::unique_ptr<TApplication> app_;
};

}  // namespace lunesk
