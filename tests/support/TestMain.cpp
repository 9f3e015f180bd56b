#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetQuiet(true);  // information lines would drown the test output
  return RUN_ALL_TESTS();
}
