// "Connected" ticked and unticked many times over, with the mouse, as a user
// who connects and disconnects all day: the program holds no more memory,
// threads or descriptors after the cycles than before them, and the port
// panel still shows grey while connected and its face colour after.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <string>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"
#include "tests/support/process_figures.h"

namespace lunesk {

namespace {

using ConnectionCyclesTest = LineWindow;

// One tick and one untick of the box, and what they leave for the loop.
void ConnectAndDisconnect(TForm1* form) {
  QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
  ASSERT_TRUE(form->VaComm1->Active());
  QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
  ASSERT_FALSE(form->VaComm1->Active());
  TurnEventLoop();
}

// Spots of the port panel that no control covers: its background alone, as
// "#rrggbb".
std::string Background(QWidget* panel) {
  const QImage image = panel->grab().toImage();
  const std::string left = image.pixelColor(5, 50).name().toStdString();
  EXPECT_EQ(image.pixelColor(100, 200).name().toStdString(), left);
  return left;
}

TEST_F(ConnectionCyclesTest, ConnectingAndDisconnectingAgainAndAgainHoldsNoMoreMemory) {
  // Each cycle waits out the close's pause of 300 ms; the benchmark of the
  // connect (bench_connect) runs a thousand of them.
  constexpr int kWarmUp = 5;
  constexpr int kCycles = 60;
  // The heap of a window that leaks nothing moves by a few KiB over these
  // cycles; a leak of a kilobyte or two a cycle passes this.
  constexpr long kMostGrowth = 128L * 1024;
  Pick(form->cb1, 1);
  for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(ConnectAndDisconnect(form));
  const long heap = HeapInUse();
  const int threads = ThreadCount(), descriptors = OpenDescriptorCount();
  for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(ConnectAndDisconnect(form));
  EXPECT_LT(HeapInUse() - heap, kMostGrowth) << "heap in use before the cycles: " << heap << " bytes";
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ConnectionCyclesTest, ThePortPanelIsGreyWhileConnectedAndItsFaceColourAfter) {
  const std::string face = QApplication::palette().color(QPalette::Button).name().toStdString();
  const std::string grey = "#808080";
  ASSERT_NE(face, grey);
  QWidget* panel = form->Panel1->Widget();
  Pick(form->cb1, 1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Background(panel), face);
    QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    ASSERT_TRUE(form->VaComm1->Active());
    EXPECT_EQ(Background(panel), grey);
    QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    EXPECT_EQ(Background(panel), face);
  }
}

}  // namespace

}  // namespace lunesk
