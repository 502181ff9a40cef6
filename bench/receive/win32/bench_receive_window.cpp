// The Windows side of the receive benchmark under Wine: the main window on
// the Win32 layers, connected to COM7, which the Linux-side runner
// (bench_receive_wine.cpp) has led to a pseudo-terminal whose far end it
// writes into. Lines on standard output tell the runner how it goes:
//   ready NS        the port is open (NS: this side's clock, to compare)
//   stored NS       every byte of the stream has reached the terminal's store
//   arrival NS N    a receive event left N bytes of the stream in the store
//   painted NS N    the terminal area was painted with N bytes of it stored
//   message TEXT    a message box the program showed
//   result WORD     ok, or what went wrong; the program then ends
//   bench_receive.exe hex|lines|unbroken TOTAL
//   bench_receive.exe idle SECONDS        (connected, left alone, then ends)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "bench/receive/stream_shape.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "settings/settings_file.h"

namespace lunesk {

namespace {

// QueryPerformanceCounter in nanoseconds.
std::int64_t CounterNs() {
  LARGE_INTEGER count{}, frequency{};
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  const std::int64_t per_second = frequency.QuadPart;
  return count.QuadPart / per_second * 1'000'000'000 + count.QuadPart % per_second * 1'000'000'000 / per_second;
}

// Message boxes would wait for a user; they are noted and reported instead.
class MessageNotes : public MessagePresenter {
 public:
  void Present(MessageKind, const std::string&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

struct Plan {
  bool idle = false;
  int idle_seconds = 0;
  Shape shape = Shape::Hex;
  std::size_t total = 0;
};

struct State {
  Plan plan;
  MessageNotes* messages = nullptr;
  std::string expected;
  std::size_t chars_per_byte = 1;
  bool ready = false;
  bool finished = false;
  bool all_stored = false;
  std::vector<std::pair<std::int64_t, std::size_t>> arrivals;
  std::vector<std::pair<std::int64_t, std::size_t>> paints;
  WNDPROC terminal_proc = nullptr;  // the terminal area's own
  std::size_t last_length = 0;
  int quiet_checks = 0;  // checks in a row that saw no progress
  int exit_code = 0;
};
State state;

// Reports what arrived and how it ended, and ends the program.
void Finish(const char* result) {
  if (state.finished) return;
  state.finished = true;
  for (const auto& [at_ns, stored] : state.arrivals)
    std::printf("arrival %lld %zu\n", static_cast<long long>(at_ns), stored);
  for (const auto& [at_ns, stored] : state.paints)
    std::printf("painted %lld %zu\n", static_cast<long long>(at_ns), stored);
  for (const std::string& text : state.messages->texts) std::printf("message %s\n", text.c_str());
  std::printf("result %s\n", result);
  std::fflush(stdout);
  state.exit_code = std::strcmp(result, "ok") == 0 ? 0 : 1;
  Application->Terminate();
}

void FinishWhenStored() {
  const bool in_order = Form1->Memo1->Text() == state.expected && state.messages->texts.empty();
  Finish(in_order ? "ok" : "not-in-order");
}

void CALLBACK FinishUnpainted(HWND, UINT, UINT_PTR, DWORD) { FinishWhenStored(); }

void OnStored() {
  const std::size_t length = Form1->Memo1->GetTextLen();
  state.arrivals.emplace_back(CounterNs(), length / state.chars_per_byte);
  if (length < state.expected.size() || state.finished || state.all_stored) return;
  state.all_stored = true;
  std::printf("stored %lld\n", static_cast<long long>(CounterNs()));
  std::fflush(stdout);
  // The paint that shows the last bytes ends the run; without one, a while later.
  SetTimer(nullptr, 0, 500, FinishUnpainted);
}

// Every paint of the terminal area notes how much of the stream the screen
// then shows.
LRESULT CALLBACK WatchPaints(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return CallWindowProcW(state.terminal_proc, window, message, wparam, lparam);
  const std::size_t length = Form1->Memo1->GetTextLen();
  state.paints.emplace_back(CounterNs(), length / state.chars_per_byte);
  const LRESULT result = CallWindowProcW(state.terminal_proc, window, message, wparam, lparam);
  if (state.all_stored && length >= state.expected.size()) FinishWhenStored();
  return result;
}

// Twice a second: gives up when nothing more arrived for 10 s.
void CALLBACK CheckProgress(HWND, UINT, UINT_PTR, DWORD) {
  const std::size_t length = Form1->Memo1->GetTextLen();
  state.quiet_checks = length == state.last_length ? state.quiet_checks + 1 : 0;
  state.last_length = length;
  if (state.quiet_checks > 20) Finish("stalled");
}

void CALLBACK EndIdle(HWND, UINT, UINT_PTR, DWORD) { Finish("ok"); }

// As the user does it, once the settings (COM7 picked) are loaded: HEX set,
// "Connected" ticked.
void CALLBACK ConnectWhenLoaded(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!SettingsLoaded || state.ready) return;
  KillTimer(nullptr, timer);
  state.ready = true;
  Form1->Chbx2->SetChecked(!state.plan.idle && state.plan.shape == Shape::Hex);
  Form1->chbx3->SetChecked(true);
  if (!Form1->VaComm1->Active()) {
    Finish("port-not-open");
    return;
  }
  if (state.plan.idle) {
    SetTimer(nullptr, 0, static_cast<UINT>(state.plan.idle_seconds + 3) * 1000, EndIdle);
  } else {
    HWND terminal = Form1->Memo1->View().Handle();
    state.terminal_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(terminal, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchPaints)));
    const TVaCommRxCharEvent handler = Form1->VaComm1->OnRxChar;
    Form1->VaComm1->OnRxChar = [handler](TObject* sender, int count) {
      handler(sender, count);
      OnStored();
    };
    SetTimer(nullptr, 0, 500, CheckProgress);
  }
  std::printf("ready %lld\n", static_cast<long long>(CounterNs()));
  std::fflush(stdout);
}

bool ReadPlan(int argc, char** argv, Plan& plan) {
  if (argc != 3) return false;
  const std::string kind = argv[1];
  if (kind == "idle") {
    plan.idle = true;
    plan.idle_seconds = std::atoi(argv[2]);
    return plan.idle_seconds > 0;
  }
  plan.total = std::strtoull(argv[2], nullptr, 10);
  if (kind == "hex")
    plan.shape = Shape::Hex;
  else if (kind == "lines")
    plan.shape = Shape::TextLines;
  else if (kind == "unbroken")
    plan.shape = Shape::TextUnbroken;
  else
    return false;
  return plan.total > 0;
}

}  // namespace

}  // namespace lunesk

int main(int argc, char** argv) {
  using namespace lunesk;
  if (!ReadPlan(argc, argv, state.plan)) {
    std::fprintf(stderr, "usage: %s hex|lines|unbroken TOTAL | idle SECONDS\n", argv[0]);
    return 2;
  }
  if (!state.plan.idle) {
    state.expected = ExpectedDisplay(state.plan.shape, StreamBytes(state.plan.shape, state.plan.total));
    state.chars_per_byte = state.expected.size() / state.plan.total;
  }
  auto notes = std::make_unique<MessageNotes>();
  state.messages = notes.get();
  SetMessagePresenter(std::move(notes));
  TApplication application(argc, argv);
  Application->SetTitle("Lunesk");
  Application->CreateForm(Form1);
  SetTimer(nullptr, 0, 10, ConnectWhenLoaded);
  Application->Run();
  return state.exit_code;
}
