// Sending under load: a far end that stops reading fills the output queue
// and the key is refused with the component's message; a flood of typed
// keys arrives complete and in order.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <atomic>
#include <thread>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"

namespace lunesk {

namespace {

using OutputFlowTest = LineWindow;

TEST_F(OutputFlowTest, AFullQueueRefusesTheKeyAndLaterKeysGoOutInOrder) {
  Connect();
  form->chbx1->SetChecked(true);
  // Nobody reads the far end: the kernel's buffer fills, then the queue.
  std::size_t queued = 0;
  for (;;) {
    try {
      form->VaComm1->WriteChar('x');
      ++queued;
    } catch (const std::exception&) {
      break;
    }
  }
  QElapsedTimer held;
  held.start();
  Press(form->Memo1->Widget(), Qt::Key_K, Qt::NoModifier, "k");
  EXPECT_GE(held.elapsed(), form->VaComm1->Buffers().WriteTimeout * 9 / 10);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.Messages()[0].text, "Output buffer is full. Please check comm status.");
  EXPECT_EQ(Shown(), "");

  EXPECT_EQ(pty.Read(queued), std::string(queued, 'x'));
  for (char c : std::string("abc")) Press(form->Memo1->Widget(), Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(c));
  EXPECT_EQ(SentSoFar(), "abc");
  EXPECT_EQ(Shown(), "abc");
  EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(OutputFlowTest, TenThousandTypedKeysArriveCompleteAndInOrder) {
  const std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string typed;
  for (int i = 0; i < 10000; ++i) typed += alphabet[i % alphabet.size()];
  Connect();
  std::string received;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    received = pty.Read(typed.size(), 10000);
    done = true;
  });
  QWidget* memo = form->Memo1->Widget();
  for (char c : typed) {
    const int key = c <= '9' ? c : Qt::Key_A + (c - 'a');
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
  }
  EXPECT_TRUE(Eventually([&] { return done.load(); }, std::chrono::seconds(60), TurnEventLoop));
  reader.join();
  EXPECT_EQ(received.size(), typed.size());
  EXPECT_TRUE(received == typed) << "the bytes differ from what was typed";
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace

}  // namespace lunesk
