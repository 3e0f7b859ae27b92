/*
 * Runs the tests, with a fresh `World` for each, which a listener makes when the test starts and
 * drops when it ends.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <optional>

#include "support/world.h"
#include "vexmoor/platform/error.h"

namespace {

class WorldForEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    m_world.emplace();
    Vexmoor::SetLastError(Vexmoor::SystemError::kNone);
  }
  void OnTestEnd(const testing::TestInfo&) override { m_world.reset(); }

  std::optional<Vexmoor::test::World> m_world;
};

}  // namespace

int main(int argc, char** argv) {
  ::umask(022);
  testing::InitGoogleMock(&argc, argv);
  // The listener list takes ownership, so the object is not deleted here.
  testing::UnitTest::GetInstance()->listeners().Append(new WorldForEachTest);
  // What runs between tests must not reach the user's own settings either.
  const Vexmoor::test::World betweenTests;
  return RUN_ALL_TESTS();
}
