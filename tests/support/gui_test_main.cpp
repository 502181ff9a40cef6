// Runs GUI tests inside the application object, as the program does.
#include <gtest/gtest.h>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  lunesk::TApplication application(argc, argv);
  application.SetTitle("Lunesk");
  return RUN_ALL_TESTS();
}
