// What the load makes of each value it finds: the size within its
// bounds, the flags, the box indices and the baud text, and what the next
// save writes back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "tests/app/settings/settings_run.h"
#include "tests/support/eventually.h"
#include "tests/support/pty_port.h"
#include "tests/support/scratch_config_home.h"

namespace lunesk {

namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- window size and its bounds ----

// Stands for the screen's available width or height in the cases below.
constexpr int kScreen = -1;

struct SizeCase {
  const char* dimensions;  // the lines of section Dimensions
  int width, height;       // the outer size shown, and written back at close
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.dimensions << '"'; }

class LoadedSize : public SettingsRun, public testing::WithParamInterface<SizeCase> {
 protected:
  static int OrScreen(int value, int screen) { return value == kScreen ? screen : value; }
};

// The larger of the value and its bound, kept where the desktop can show it:
// within the screen's available area, and no smaller than a title bar.
TEST_P(LoadedSize, IsShownWithinTheDesktopAndSavedAsShown) {
  WriteSettings(std::string("[Dimensions]\n") + GetParam().dimensions);
  Start();
  const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
  const int width = OrScreen(GetParam().width, available.width());
  const int height = OrScreen(GetParam().height, available.height());
  EXPECT_EQ(form->Width(), width);
  EXPECT_EQ(form->Height(), height);
  EXPECT_FALSE(form->Widget()->size().isEmpty()) << "a window without a client area is never mapped";

  ASSERT_TRUE(RequestClose());
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_TRUE(Contains(lines, "Width=" + std::to_string(width)));
  EXPECT_TRUE(Contains(lines, "Height=" + std::to_string(height)));
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, LoadedSize,
    testing::Values(SizeCase{"Width=150\n", 200, 420}, SizeCase{"MinWidth=100\nWidth=150\n", 150, 420},
                    SizeCase{"MinWidth=600\n", 600, 420}, SizeCase{"MinWidth=600\nWidth=700\n", 700, 420},
                    SizeCase{"Height=120\n", 515, 200}, SizeCase{"MinHeight=100\nHeight=120\n", 515, 120},
                    SizeCase{"MinHeight=550\nHeight=300\n", 515, 550}, SizeCase{"Width=640\nHeight=480\n", 640, 480},
                    SizeCase{"Width=wide\nHeight=\n", 515, 420}));

INSTANTIATE_TEST_SUITE_P(
    Desktop, LoadedSize,
    testing::Values(SizeCase{"Width=2147483647\nHeight=100000\n", kScreen, kScreen},
                    SizeCase{"Width=100000\n", kScreen, 420}, SizeCase{"Height=$7FFFFFFF\n", 515, kScreen},
                    SizeCase{"MinWidth=100000\nMinHeight=100000\n", kScreen, kScreen},
                    SizeCase{"MinWidth=0\nWidth=0\nMinHeight=0\nHeight=0\n", 136, 39},
                    SizeCase{"MinWidth=-2147483648\nWidth=-2147483648\nMinHeight=-1\nHeight=-300\n", 136, 39},
                    SizeCase{"MinWidth=0\nWidth=-1\nHeight=100000\n", 136, kScreen},
                    SizeCase{"MinWidth=100\nWidth=120\nMinHeight=10\nHeight=20\n", 136, 39},
                    SizeCase{"MinWidth=20\nMinHeight=-20\n", 515, 420},
                    SizeCase{"MinWidth=0\nWidth=136\nMinHeight=0\nHeight=39\n", 136, 39},
                    SizeCase{"MinWidth=0\nWidth=137\nMinHeight=0\nHeight=40\n", 137, 40}));

// A loaded size that fits where the window already stands is applied there:
// its top-left corner stays where the centring for the design size put it.
TEST_F(SettingsRun, TheLoadedSizeKeepsTheTopLeftCorner) {
  WriteSettings("[Dimensions]\nWidth=600\nHeight=300\n");
  Create();
  QPoint before_load(-1, -1);
  const TNotifyEvent load = form->OnActivate;
  form->OnActivate = [&](TObject* sender) {
    before_load = form->Widget()->frameGeometry().topLeft();
    load(sender);
  };
  Activate();
  ASSERT_EQ(form->Width(), 600);
  EXPECT_EQ(form->Widget()->frameGeometry().topLeft(), before_load);
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QPoint middle = before_load + QPoint(520 / 2, 415 / 2);  // whole pixels, as the screen has
  EXPECT_NEAR(middle.x(), centre.x(), 1);
  EXPECT_NEAR(middle.y(), centre.y(), 1);
}

QRect AvailableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A size that fits the screen but not where the centring for the design size
// put the window: the window is moved in, left or up, and keeps that size;
// a dimension that fits where it stands keeps its edge.
struct NearScreenCase {
  int width_short, height_short;  // how far short of the available area
};

class NearScreenSize : public SettingsRun, public testing::WithParamInterface<NearScreenCase> {};

TEST_P(NearScreenSize, IsMovedOntoTheScreenAtItsFullSize) {
  const QRect area = AvailableArea();
  const int width = GetParam().width_short < 0 ? 515 : area.width() - GetParam().width_short;
  const int height = GetParam().height_short < 0 ? 420 : area.height() - GetParam().height_short;
  WriteSettings("[Dimensions]\nWidth=" + std::to_string(width) + "\nHeight=" + std::to_string(height) + "\n");
  Create();
  QPoint centred(-1, -1);
  const TNotifyEvent load = form->OnActivate;
  form->OnActivate = [&](TObject* sender) {
    centred = form->Widget()->frameGeometry().topLeft();
    load(sender);
  };
  Activate();
  const QRect shown = form->Widget()->frameGeometry();
  EXPECT_EQ(shown.size(), QSize(width, height));
  EXPECT_TRUE(area.contains(shown)) << "shown at " << shown.x() << "," << shown.y();
  if (width == 515) {
    EXPECT_EQ(shown.x(), centred.x());
  }
  if (height == 420) {
    EXPECT_EQ(shown.y(), centred.y());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NearScreenSize,
                         testing::Values(NearScreenCase{2, -1}, NearScreenCase{-1, 2}, NearScreenCase{2, 2},
                                         NearScreenCase{0, 0}));

// Maximised and closed, the window saves its maximised size; the next run
// shows a normal window of that size, all of it on the screen.
TEST_F(SettingsRun, AWindowClosedMaximisedComesBackOnTheScreen) {
  Start();
  form->Widget()->showMaximized();
  ASSERT_EVENTUALLY(form->Width() > 515 && form->Height() > 420);
  const QSize maximised(form->Width(), form->Height());
  ASSERT_TRUE(RequestClose());
  form.reset();

  Start();
  const QRect shown = form->Widget()->frameGeometry();
  EXPECT_EQ(shown.size(), maximised.boundedTo(AvailableArea().size()));
  EXPECT_TRUE(AvailableArea().contains(shown)) << "shown at " << shown.x() << "," << shown.y();
  EXPECT_FALSE(form->Widget()->isMaximized());
}

TEST_F(SettingsRun, ABoundRaisesTheSavedWidthAndIsKept) {
  WriteSettings("[Dimensions]\nMinWidth=600\n");
  Start();
  ASSERT_TRUE(RequestClose());
  const auto lines = NonBlankLines(ReadSettings());
  EXPECT_TRUE(Contains(lines, "Width=600"));
  EXPECT_TRUE(Contains(lines, "MinWidth=600"));
  EXPECT_FALSE(Contains(lines, "MinHeight=200")) << "bounds are never written";
}

// ---- flags ----

struct FlagCase {
  const char* key;
  const char* value;
  bool ticked;
};

class LoadedFlag : public SettingsRun, public testing::WithParamInterface<FlagCase> {
 protected:
  TCheckBox* Box() const {
    const std::string key = GetParam().key;
    return key == "Echo" ? form->chbx1 : key == "Hex" ? form->Chbx2 : form->chbx4;
  }
};

TEST_P(LoadedFlag, TicksItsBoxForAnyNumberButZero) {
  WriteSettings(std::string("[Flags]\n") + GetParam().key + "=" + GetParam().value + "\n");
  // AutoConnect would try COM1; point it at a device that cannot be there.
  ScratchConfigHome config;
  config.LinkCom(1, config.Path() + "/no-such-device");
  Start();
  EXPECT_EQ(Box()->Checked(), GetParam().ticked);
  ASSERT_TRUE(RequestClose());
  EXPECT_TRUE(
      Contains(NonBlankLines(ReadSettings()), std::string(GetParam().key) + "=" + (GetParam().ticked ? "1" : "0")));
}

INSTANTIATE_TEST_SUITE_P(Values, LoadedFlag,
                         testing::Values(FlagCase{"Echo", "1", true}, FlagCase{"Echo", "2", true},
                                         FlagCase{"Echo", "-1", true}, FlagCase{"Echo", "$10", true},
                                         FlagCase{"Echo", "0", false}, FlagCase{"Echo", "on", false},
                                         FlagCase{"Echo", "", false}, FlagCase{"Echo", "1x", false},
                                         FlagCase{"Hex", "0x1", true}, FlagCase{"Hex", "yes", false},
                                         FlagCase{"AutoConnect", "X1", true}, FlagCase{"AutoConnect", "true", false}));

TEST_F(SettingsRun, HexModeAtStartClearsTheTerminalArea) {
  WriteSettings("[Flags]\nHex=0x1\n");
  Create();
  form->Memo1->SetText("typed before the first activation");
  Activate();
  EXPECT_TRUE(form->Chbx2->Checked());
  EXPECT_EQ(form->Memo1->Text(), "");
}

TEST_F(SettingsRun, WithoutHexModeTheTerminalAreaIsLeftAlone) {
  WriteSettings("[Flags]\nHex=0\nEcho=1\n");
  Create();
  form->Memo1->SetText("kept");
  Activate();
  EXPECT_TRUE(form->chbx1->Checked());
  EXPECT_EQ(form->Memo1->Text(), "kept");
}

// ---- box indices ----

struct IndexCase {
  const char* key;
  const char* value;
  int index;             // what the box then shows
  const char* box_text;  // its text
};

class LoadedIndex : public SettingsRun, public testing::WithParamInterface<IndexCase> {
 protected:
  TComboBox* Box() const {
    const std::string key = GetParam().key;
    return key == "NComIndex" ? form->cb1 : key == "DBIndex" ? form->cb3 : form->cb4;
  }
};

TEST_P(LoadedIndex, SelectsItsItemOrNothingAndIsWrittenBack) {
  WriteSettings(std::string("[Serial]\n") + GetParam().key + "=" + GetParam().value + "\n");
  Start();
  EXPECT_EQ(Box()->ItemIndex(), GetParam().index);
  EXPECT_EQ(Box()->Text(), GetParam().box_text);
  ASSERT_TRUE(RequestClose());
  EXPECT_TRUE(
      Contains(NonBlankLines(ReadSettings()), std::string(GetParam().key) + "=" + std::to_string(GetParam().index)));
}

INSTANTIATE_TEST_SUITE_P(Values, LoadedIndex,
                         testing::Values(IndexCase{"NComIndex", "$3", 3, "COM4"},
                                         IndexCase{"NComIndex", "0x3", 3, "COM4"},
                                         IndexCase{"NComIndex", "7", 7, "COM8"}, IndexCase{"NComIndex", "8", -1, ""},
                                         IndexCase{"NComIndex", "-1", -1, ""},
                                         IndexCase{"NComIndex", "$FFFFFFFF", -1, ""},
                                         IndexCase{"NComIndex", "three", 0, "COM1"}, IndexCase{"DBIndex", "4", 4, "4"},
                                         IndexCase{"DBIndex", "5", -1, ""}, IndexCase{"SBIndex", "2", 2, "2"},
                                         IndexCase{"SBIndex", "3", -1, ""}));

TEST_F(SettingsRun, LoadedBoxesDoNotReachThePortUntilItOpens) {
  WriteSettings("[Serial]\nNComIndex=4\nBRText=19200\nDBIndex=1\nSBIndex=2\n");
  Start();
  EXPECT_EQ(form->VaComm1->PortNum(), 1u);
  EXPECT_EQ(form->VaComm1->UserBaudrate(), 9600);
  EXPECT_EQ(form->VaComm1->Databits(), db8);
  EXPECT_EQ(form->VaComm1->Stopbits(), sb1);
}

// ---- baud text ----

class LoadedBaudText : public SettingsRun, public testing::WithParamInterface<const char*> {};

TEST_P(LoadedBaudText, IsKeptFailsTheConnectAndIsWrittenBackUnchanged) {
  const std::string text = GetParam();
  ScratchConfigHome config;
  PtyPort pty;  // a port that opens, so the baud text alone decides
  config.LinkCom(1, pty.SlavePath());
  WriteSettings("[Serial]\nBRText=" + text + "\n");
  Start();
  EXPECT_EQ(form->cb2->Text(), text);
  EXPECT_TRUE(messages.Messages().empty()) << "nothing fails during the load";

  form->chbx3->SetChecked(true);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0],
            "COM port error!\n\n" +
                (text.empty() ? std::string("The BaudRate box is empty; type a rate such as 9600.")
                              : "The baud rate \"" + text + "\" is not a number; type digits only, such as 9600."));
  EXPECT_FALSE(form->chbx3->Checked());
  EXPECT_FALSE(form->VaComm1->Active());
  EXPECT_EQ(form->cb2->Text(), text);

  ASSERT_TRUE(RequestClose());
  EXPECT_TRUE(Contains(NonBlankLines(ReadSettings()), "BRText=" + text));
}

INSTANTIATE_TEST_SUITE_P(Texts, LoadedBaudText, testing::Values("", "fast", "96OO"));

TEST_F(SettingsRun, ABaudTextIsReadUpTo2047Characters) {
  const std::string stored = std::string(2047, '1') + "2345";
  WriteSettings("[Serial]\nBRText=" + stored + "\n");
  Start();
  EXPECT_EQ(form->cb2->Text(), stored.substr(0, 2047));
  ASSERT_TRUE(RequestClose());
  EXPECT_TRUE(Contains(NonBlankLines(ReadSettings()), "BRText=" + stored.substr(0, 2047)));
}

}  // namespace

}  // namespace lunesk
