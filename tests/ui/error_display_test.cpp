// The default error display and the plain message box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/dispatcher.h"
#include "platform/ui/message_box.h"
#include "tests/support/message_recorder.h"

namespace {

TEST(ErrorDisplay, AddsAFullStopOnlyAfterCharactersAboveIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"Output buffer is full. Please check comm status.", "Output buffer is full. Please check comm status."},
      {"'$G1' is not a valid integer value", "'$G1' is not a valid integer value."},
      {"Unable to write to /tmp/x/Brisko.ini", "Unable to write to /tmp/x/Brisko.ini."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"ends in a slash/", "ends in a slash/."},
      {"ends in a dash-", "ends in a dash-"},
      {"ends in a comma,", "ends in a comma,"},
      {"ends in a space ", "ends in a space "},
      {"ends in a bracket)", "ends in a bracket)"},
      {"", ""},
      {"high \xE9", "high \xE9."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorDisplayText(message), shown) << message;
}

TEST(ErrorDisplay, AHandlerErrorEndsTheHandlerAndIsShownCaptionedWithTheTitle) {
  MessageRecorder recorder;
  bool after = false;
  EXPECT_FALSE(RunHandler([&] {
    throw std::runtime_error("Read error (5), Input/output error");
    after = true;
  }));
  EXPECT_FALSE(after);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "Read error (5), Input/output error.");
  EXPECT_TRUE(RunHandler([] {}));
  EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST(PlainMessageBox, ShowsTheTextUnchangedWithoutIcon) {
  MessageRecorder recorder;
  ShowMessage("COM port error!");
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].kind, MessageKind::Plain);
  EXPECT_EQ(recorder.Messages()[0].caption, "Lunesk");
  EXPECT_EQ(recorder.Messages()[0].text, "COM port error!");
}

}  // namespace
