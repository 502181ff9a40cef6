// "Connected" and the port boxes against a pseudo-terminal: the line as
// chosen, the panel lock, refusals ending in one plain message with the box
// following the port, and the baud box's key filter.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

#include "tests/app/line/line_window.h"
#include "tests/support/eventually.h"
#include "tests/support/holding_child.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_root.h"
#include "tests/support/surroundings_at.h"

namespace lunesk {

namespace {

// One choice of the port boxes and the frame the terminal should then report; the indexes are
// positions in the data bits and stop bits lists.
struct LineCase {
  const char* baud;
  int databits_index;
  int stopbits_index;
  tcflag_t size;
  bool two_stop_bits;  // CSTOPB: 2, or 1.5 with 5 data bits
};

using ConnectionTest = LineWindow;

constexpr char kHeadline[] = "COM port error!";

// The box's first line, as it always read.
std::string Headline(const std::string& text) { return text.substr(0, text.find('\n')); }

// The whole message as shown: headline, an empty line, then the cause, so a comparison with it
// also checks the layout.
std::string Box(const std::string& cause) { return std::string(kHeadline) + "\n\n" + cause; }

// Fits refusals on COM2 alone, with the error text of EINVAL; `setting` is worded as the message
// words it.
std::string RefusedBy(const std::string& device, const std::string& setting) {
  return "COM2 is " + device + ", which cannot take " + setting +
         " (Invalid argument).\nChoose a setting the device supports, then connect again.";
}

// Tick, port and panel must agree once a connection is refused or ended; `what` tells in a failure
// which step left them apart.
void ExpectUnlocked(TForm1* form, const char* what) {
  EXPECT_FALSE(form->chbx3->Checked()) << what;
  EXPECT_FALSE(form->VaComm1->Active()) << what;
  EXPECT_TRUE(form->Panel1->Enabled()) << what;
  EXPECT_EQ(form->Panel1->Color(), clBtnFace) << what;
}

TEST_F(ConnectionTest, TheLineRunsAsTheBoxesSayAndThePanelLocksWhileConnected) {
  const LineCase cases[] = {
      {"110", 0, 0, CS8, false},   {"9600", 0, 0, CS8, false},  {"14400", 0, 0, CS8, false},
      {"74880", 0, 0, CS8, false}, {"115200", 0, 2, CS8, true}, {"3000000", 0, 0, CS8, false},
      {"9600", 1, 0, CS7, false},  {"9600", 2, 2, CS6, true},   {"9600", 3, 1, CS5, true},
  };
  // List positions count from 0 and port numbers from 1, so index 1 is COM2.
  Pick(form->cb1, 1);
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.baud);
    // CSTOPB means 1.5 stop bits with 5 data bits and 2 with more, so the last row expects CS5 |
    // CSTOPB for its stop bits index 1.
    const tcflag_t frame = c.size | (c.two_stop_bits ? CSTOPB : 0);
    // Pseudo-terminals force 8 data bits: there the open must refuse the frame.
    const bool driver_keeps = pty.SlaveKeepsFrame(frame);
    TypeBaud(c.baud);
    // The rate must have reached the component as it was typed, before anything is connected.
    EXPECT_EQ(form->VaComm1->UserBaudrate(), std::stoi(c.baud));
    Pick(form->cb3, c.databits_index);
    Pick(form->cb4, c.stopbits_index);
    // Focus starts elsewhere, so finding it in Memo1 after the click proves that ticking moved it
    // there.
    form->Edit1->SetFocus();
    // A fresh recorder for each row, so the messages counted below belong to this row's click.
    MessageRecorder recorder;
    QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form->Memo1->Focused());
    // A refused row ends here with the box unticked again, so the next row starts from a closed
    // port.
    if (!driver_keeps) {
      ASSERT_EQ(recorder.Texts().size(), 1u);
      EXPECT_EQ(Headline(recorder.Texts()[0]), kHeadline);
      ExpectUnlocked(form, "frame refused");
      continue;
    }
    ASSERT_TRUE(form->VaComm1->Active());
    EXPECT_TRUE(recorder.Messages().empty());

    const termios line = pty.SlaveSettings();
    // Compared as a number, since rates such as 14400 and 74880 have no termios speed constant of
    // their own.
    EXPECT_EQ(pty.SlaveLineRate(), std::stoi(c.baud));
    // Masked to the size and stop bits, as the other control flags do not belong to the frame.
    EXPECT_EQ(line.c_cflag & (CSIZE | CSTOPB), frame);
    // From here on the line must be raw: no parity or flow control, no carriage return translation
    // or stripping, no line editing, echo or signals, and no output processing, so bytes pass
    // unaltered both ways.
    EXPECT_EQ(line.c_cflag & (PARENB | CRTSCTS), 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);

    EXPECT_FALSE(form->Panel1->Enabled());
    EXPECT_EQ(form->Panel1->Color(), clGray);
    for (TComboBox* box : {form->cb1, form->cb2, form->cb3, form->cb4}) EXPECT_FALSE(box->CanFocus());
    // A click on a box in the locked panel must not take the focus from Memo1.
    QTest::mouseClick(form->cb2->Widget(), Qt::LeftButton);
    EXPECT_TRUE(form->Memo1->Focused());

    // Unticking closes the port and unlocks the panel, which the next row needs before it can type
    // a rate and pick its frame.
    QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    ExpectUnlocked(form, "after unticking");
    EXPECT_TRUE(form->Memo1->Focused());
  }
}

// One way to be refused: `setup` spoils a single choice on a form that could otherwise connect,
// and `cause` is what the message must then say.
struct RefusalCase {
  const char* name;
  std::function<void(TForm1*)> setup;
  std::string cause;  // beneath the headline; the whole text, or how it begins
  bool cause_begins = false;
};

TEST_F(ConnectionTest, EveryRefusalShowsOnePlainMessageWithItsCauseAndTheBoxFollowsThePort) {
  const std::string missing = home.Path() + "/no-such-device";
  // The link itself exists and only its target is missing, so the message can name the path that
  // COM7 stands for.
  home.LinkCom(7, missing);
  const std::string pts = pty.SlavePath();
  const RefusalCase cases[] = {
      {"7 data bits on a pseudo-terminal", [](TForm1* f) { Pick(f->cb3, 1); }, RefusedBy(pts, "7 data bits")},
      {"4 data bits", [](TForm1* f) { Pick(f->cb3, 4); }, RefusedBy(pts, "4 data bits")},
      {"1.5 stop bits with 8 data bits", [](TForm1* f) { Pick(f->cb4, 1); },
       RefusedBy(pts, "1.5 stop bits with 8 data bits")},
      {"empty baud text", [](TForm1* f) { f->cb2->SetText(""); },
       "The BaudRate box is empty; type a rate such as 9600."},
      {"baud text no number", [](TForm1* f) { f->cb2->SetText("fast"); },
       "The baud rate \"fast\" is not a number; type digits only, such as 9600."},
      {"baud 0", [](TForm1* f) { f->cb2->SetText("0"); }, RefusedBy(pts, "a speed of 0 baud")},
      // What follows lists this machine's own serial devices.
      {"missing device", [](TForm1* f) { Pick(f->cb1, 6); },
       "COM7 is " + missing + ", which does not exist (No such file or directory).\n", true},
      {"no port selected: COM0", [](TForm1* f) { f->cb1->SetItemIndex(-1); }, "COM0 names no device.\n", true},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back choices that connect, since the row before spoiled one of them; `setup` must come
    // after this, or its change would be overwritten.
    Pick(form->cb1, 1);
    Pick(form->cb3, 0);
    Pick(form->cb4, 0);
    form->cb2->SetText("9600");
    c.setup(form);
    MessageRecorder recorder;
    int checked_while_shown = 0;
    // Looks at the form while the message is still up: the box is ticked and the panel locked
    // until then, and both go back only afterwards.
    recorder.while_shown = [&](const ShownMessage&) {
      EXPECT_TRUE(form->chbx3->Checked());
      EXPECT_FALSE(form->Panel1->Enabled());
      EXPECT_EQ(form->Panel1->Color(), clGray);
      ++checked_while_shown;
    };
    form->Edit1->SetFocus();
    // Ticked from code here, not with the mouse; the refusal must run its full course this way
    // too.
    form->chbx3->SetChecked(true);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Plain);
    EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
    const std::string& text = recorder.Messages()[0].text;
    if (c.cause_begins)
      EXPECT_EQ(text.substr(0, Box(c.cause).size()), Box(c.cause));
    else
      EXPECT_EQ(text, Box(c.cause));
    // Proves that the callback ran, and once; without it the checks inside could be skipped
    // unnoticed.
    EXPECT_EQ(checked_while_shown, 1);
    ExpectUnlocked(form, c.name);
    EXPECT_TRUE(form->Memo1->Focused());
  }
}

// The box as a user without rights sees it: the serial devices of a scratch
// root, each of its own mode and group, and the window run as that user.
TEST_F(ConnectionTest, AMissingDeviceGetsTheCommandThatLinksOneTheUserMayOpen) {
  const group* dialout = getgrnam("dialout");
  if (!RunningAsRoot() || !dialout) GTEST_SKIP() << "giving files to root and dialout takes root and that group";
  ScratchRoot root;
  struct Node {
    const char* name;
    mode_t mode;
    gid_t group;
  };
  // Chosen so that an ordinary user outside dialout can open ttyS1 alone: the others are closed to
  // such a user by mode 0660 or 0600. The message must therefore propose ttyS1 each time.
  for (const Node& n : {Node{"ttyS0", 0660, 0}, Node{"ttyS1", 0666, 0}, Node{"ttyUSB0", 0660, dialout->gr_gid},
                        Node{"ttyACM0", 0600, 0}}) {
    const std::string path = root.Path() + "/dev/" + n.name;
    root.File(std::string("/dev/") + n.name);
    ASSERT_EQ(chown(path.c_str(), 0, n.group), 0);
    // Set outright, since the mode a file is created with depends on the umask.
    ASSERT_EQ(chmod(path.c_str(), n.mode), 0);
    // The fourth letter tells them apart: S in ttyS0, but U in ttyUSB0 and A in ttyACM0.
    if (n.name[3] == 'S') {  // a built-in port with its UART
      root.File(std::string("/sys/class/tty/") + n.name + "/type", "4\n");
      root.File(std::string("/sys/class/tty/") + n.name + "/device/uevent");
    }
  }
  // Reaching a file takes search permission on the folders above it, which the ordinary user must
  // have here.
  for (const std::string& folder : {root.Path(), root.Path() + "/dev", home.Path()})
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  SurroundingsAt seen(root.Path());
  const std::string folder = home.Path() + "/lunesk/ports";
  const std::string gone = home.Path() + "/gone";
  const std::string missing = " is " + gone + ", which does not exist (No such file or directory).\n";
  const std::string listed = "Serial devices here: /dev/ttyUSB0 (group dialout), /dev/ttyACM0 (root only), ";
  // The advice depends on the port. COM7 has no default device and COM1's default is closed to the
  // user, so both are told to link ttyS1. COM2's default is ttyS1 itself, so removing the dead
  // link is enough.
  struct Case {
    int port;
    std::string advice;  // after the list
  } cases[] = {
      {7, listed + "/dev/ttyS0 (root only), /dev/ttyS1. To use /dev/ttyS1 as COM7:\nmkdir -p " + folder +
              " && ln -sf /dev/ttyS1 " + folder + "/com7"},
      {1, listed + "/dev/ttyS0 (COM1's default), /dev/ttyS1. To use /dev/ttyS1 as COM1:\nmkdir -p " + folder +
              " && ln -sf /dev/ttyS1 " + folder + "/com1"},
      {2, listed +
              "/dev/ttyS0 (root only), /dev/ttyS1 (COM2's default). To use /dev/ttyS1 as COM2, remove the "
              "link:\nrm " +
              folder + "/com2"},
  };
  for (const Case& c : cases) {
    const std::string port = "COM" + std::to_string(c.port);
    SCOPED_TRACE(port);
    home.LinkCom(c.port, gone);
    Pick(form->cb1, c.port - 1);
    MessageRecorder recorder;
    {
      // The block keeps the change of user to the click alone; it must be over before the next row
      // writes its link.
      ActingAsOrdinaryUser user;
      ASSERT_TRUE(user.ok());
      QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    }
    std::string cause = port;
    cause += missing;
    cause += c.advice;
    // Comparing the whole list checks the text and also that no second message followed.
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{Box(cause)});
    ExpectUnlocked(form, port.c_str());
  }
}

// Read from /proc, where the kernel cuts names to 15 characters; the full name of the test program
// might not match the message.
std::string OwnProgramName() {
  std::string name;
  std::getline(std::ifstream("/proc/self/comm"), name);
  return name;
}

// The holder is a second component in this same process, which is why the message is expected to
// give this program's own name and pid.
TEST_F(ConnectionTest, ADeviceHeldByAnotherComponentIsRefusedNamingTheHolder) {
  TVaComm holder;
  // COM2 again, the device that the form picks below with index 1.
  holder.SetPortNum(2);
  holder.Open();
  ASSERT_TRUE(holder.Active());
  Pick(form->cb1, 1);
  form->chbx3->SetChecked(true);
  // A privileged user passes the exclusive mode and meets the lock.
  const int code = geteuid() == 0 ? EWOULDBLOCK : EBUSY;
  const std::string cause = "COM2 is " + pty.SlavePath() + ", which is in use (" + std::strerror(code) +
                            ").\nAnother program holds it: " + OwnProgramName() + " (pid " + std::to_string(getpid()) +
                            "). Close the port there, then connect again.";
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Box(cause)});
  ExpectUnlocked(form, "busy device");
}

// Empty when there is no such process, as nothing can then be read; KernelThreadsSeen is false in
// that case.
std::string ProgramName(int pid) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return name;
}

// Real pids start at 1, so both marks stay clear of them and a test for greater than kChildsLock
// finds a pid given outright.
constexpr int kNoLock = -1, kChildsLock = 0;

// Who has the device, what the lock file says about it, and whether that must stop the connection.
struct HolderCase {
  const char* name;
  std::optional<HoldingChild::Hold> hold;  // none: no child
  int lock_pid;                            // named in LCK..pts_N: kNoLock, kChildsLock or a pid
  bool stale;                              // the child is gone before "Connected" is ticked
  bool refused;
};

// The kernel's thread maker, where this machine's /proc shows it.
bool KernelThreadsSeen() { return ProgramName(2) == "kthreadd"; }

// A program that had the device before, without lock or exclusive mode, or
// whose lock file names it while it has the device open: the port is
// refused as busy, naming it. A lock file counts for nothing when its
// program is gone, is seen without the device (its pid was reused), is init
// or a kernel thread.
TEST_F(ConnectionTest, ADeviceAnotherProgramHoldsIsRefusedNamingIt) {
  const HolderCase cases[] = {
      {"a program that opened it first", HoldingChild::Opens, kNoLock, false, true},
      {"a program that opened it and left a lock file", HoldingChild::Opens, kChildsLock, false, true},
      {"a lock file naming a live program without the device", HoldingChild::OnlyLives, kChildsLock, false, false},
      {"a stale lock file", HoldingChild::OnlyLives, kChildsLock, true, false},
      {"a lock file naming init", std::nullopt, 1, false, false},
      {"a lock file naming a kernel thread", std::nullopt, 2, false, false},
  };
  // For /dev/pts/3, dropping the first 5 characters leaves pts/3, and replacing the one at index 3
  // gives LCK..pts_3.
  const std::string lock = "/run/lock/LCK.." + pty.SlavePath().substr(5).replace(3, 1, "_");  // LCK..pts_N
  for (const HolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lock_pid == 2 && !KernelThreadsSeen()) continue;  // a container's own pid numbers
    // A new root for each row, so that no lock file of an earlier row is seen.
    ScratchRoot root;
    root.SeeTheMachine();
    SurroundingsAt seen(root.Path());
    std::optional<HoldingChild> holder;
    if (c.hold) holder.emplace(pty.SlavePath(), *c.hold);
    // A row without a child must give a pid of its own, as the two for init and the kernel thread
    // do; otherwise an empty holder would be read here.
    const int pid = c.lock_pid > kChildsLock ? c.lock_pid : holder->Pid();
    // The pid is padded with blanks to 10 characters and ends in a newline: 1234 is written as six
    // blanks and four digits.
    if (c.lock_pid != kNoLock)
      root.File(lock, std::string(10 - std::to_string(pid).size(), ' ') + std::to_string(pid) + "\n");
    // Asked before the child is stopped, since its /proc entry goes when it does.
    const std::string program = ProgramName(pid);
    if (c.stale) holder->Stop();
    Pick(form->cb1, 1);
    MessageRecorder recorder;
    QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
    if (!c.refused) {
      EXPECT_EQ(recorder.Texts(), std::vector<std::string>{});
      EXPECT_TRUE(form->VaComm1->Active());
      // Disconnects again, so that the next row's click ticks the box and does not untick it.
      QTest::mouseClick(form->chbx3->Widget(), Qt::LeftButton);
      continue;
    }
    EXPECT_EQ(recorder.Texts(),
              std::vector<std::string>{
                  Box("COM2 is " + pty.SlavePath() +
                      ", which is in use (Device or resource busy).\nAnother program holds it: " + program + " (pid " +
                      std::to_string(pid) + "). Close the port there, then connect again.")});
    ExpectUnlocked(form, c.name);
  }
}

// Ticking copies the boxes to the component in order: port, baud rate, data bits. The empty baud
// text fails in the middle, so the new port is stored while the rate and data bits stay as they
// were.
TEST_F(ConnectionTest, AFailedBaudTextStopsTheCopyButKeepsWhatWasStored) {
  Pick(form->cb1, 1);
  Pick(form->cb3, 2);
  form->cb3->SetItemIndex(0);  // would give db8, but the copy stops at the baud box
  // A rate that no box shows, so finding it afterwards proves that the failed copy did not touch
  // it.
  form->VaComm1->SetUserBaudrate(4800);
  form->cb1->SetItemIndex(3);
  form->cb2->SetText("");
  form->chbx3->SetChecked(true);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{Box("The BaudRate box is empty; type a rate such as 9600.")});
  // Index 3 became COM4: the port was copied before the baud text failed.
  EXPECT_EQ(form->VaComm1->PortNum(), 4u);
  EXPECT_EQ(form->VaComm1->UserBaudrate(), 4800);
  EXPECT_EQ(form->VaComm1->Databits(), db6);
}

TEST_F(ConnectionTest, AutoConnLeavesThePortAloneInEitherState) {
  // Closed first, then connected, since the connection is left open for the check after the loop.
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "closed");
    if (connected) Connect();
    const bool before = form->chbx4->Checked();
    form->Edit1->SetFocus();
    QTest::mouseClick(form->chbx4->Widget(), Qt::LeftButton);
    EXPECT_NE(form->chbx4->Checked(), before);
    EXPECT_EQ(form->VaComm1->Active(), connected);
    EXPECT_EQ(form->chbx3->Checked(), connected);
    EXPECT_EQ(form->Panel1->Enabled(), !connected);
    EXPECT_TRUE(form->Memo1->Focused());
  }
  // Text from the far end must still arrive after the box was clicked; it comes in through the
  // event loop, so the check waits for it.
  pty.Write("still on");
  EXPECT_EVENTUALLY_EQ(Shown(), std::string("still on"));
  EXPECT_TRUE(messages.Messages().empty());
}

// A key pressed at the end of "96", with the text and the stored rate it must leave behind.
struct BaudKeyCase {
  const char* name;
  int key;
  QString text;
  const char* box;
  int baud;  // UserBaudrate afterwards
};

TEST_F(ConnectionTest, TheBaudBoxTakesOnlyDigitsAndEachSetsTheRateAtOnce) {
  const BaudKeyCase cases[] = {
      {"letter", Qt::Key_A, "a", "96", 1},    {"minus", Qt::Key_Minus, "-", "96", 1},
      {"blank", Qt::Key_Space, " ", "96", 1}, {"Backspace", Qt::Key_Backspace, "\b", "96", 1},
      {"Ctrl+V", Qt::Key_V, "\x16", "96", 1}, {"digit", Qt::Key_5, "5", "965", 965},
  };
  // If Ctrl+V got through, the box would read 967.
  QGuiApplication::clipboard()->setText("7");
  for (const BaudKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A rate that the box does not show: it stays 1 when a key is refused, while the digit 5 makes
    // it 965. That it survives SetText below also shows that text set from code stores no rate.
    form->VaComm1->SetUserBaudrate(1);
    form->cb2->SetText("96");
    form->cb2->SetFocus();
    // With the caret at the end, 5 makes 965, and a Backspace let through would leave 9.
    Type(Qt::Key_End);
    Type(c.key, c.key == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier, c.text);
    EXPECT_EQ(form->cb2->Text(), c.box);
    EXPECT_EQ(form->VaComm1->UserBaudrate(), c.baud);
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ConnectionTest, EmptyingTheBaudBoxWithDeleteShowsTheConversionError) {
  form->cb2->SetText("96");
  form->cb2->SetFocus();
  // From the front, the first Delete leaves 6, which is stored at once, and the second leaves
  // nothing to convert.
  Type(Qt::Key_Home);
  Type(Qt::Key_Delete);
  EXPECT_EQ(form->VaComm1->UserBaudrate(), 6);
  Type(Qt::Key_Delete);
  EXPECT_EQ(form->cb2->Text(), "");
  ASSERT_EQ(messages.Messages().size(), 1u);
  // Emptying the box while editing gives the bare conversion error, not the plain message that
  // connecting with an empty box gives.
  EXPECT_EQ(messages.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.Messages()[0].text, "'' is not a valid integer value.");
  // The failed conversion stores nothing, so the last good rate stays.
  EXPECT_EQ(form->VaComm1->UserBaudrate(), 6);
}

}  // namespace

}  // namespace lunesk
