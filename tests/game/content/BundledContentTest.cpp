/*
 * Runs the content checker over the data folder and expects no printed problems and result 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/content/ContentChecker.h"
#include "BuildPaths.h"

namespace tw {
namespace {

TEST(BundledContent, ChecksClean) {
  std::ostringstream out, err;
  int rc = ContentChecker::Run(TW_DATA_DIR, out, err);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(rc, 0) << err.str();
}

}  // namespace
}  // namespace tw
