/*
 * Checks that log lines reach the file as soon as they are written, in UTF-8, and that copies of a
 * log share one open file. Entries written while no file is open are dropped without an error.
 */
#include "vexmoor/procmethod/process_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/files.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

std::string LogText() { return TextOf(WorldPath("log.txt")); }

TEST(ProcessLog, WritesEachLineAtOnceToAFileThatCopiesShare) {
  std::ofstream(WorldPath("log.txt")) << "the lines of an earlier run\n";
  CProcessLog log;
  log.WriteLogEntry(u"too early");
  ASSERT_TRUE(log.CreateLogFile(WorldName("log.txt")));
  log.WriteLogEntry(u"5 µg");
  EXPECT_EQ(LogText(), "5 µg\n");

  CProcessLog copy = log;
  // Closing one log must not close the file for its copy.
  log.CloseLogFile();
  log.WriteLogEntry(u"too late");
  copy.WriteLogEntry(u"done");
  // The failed attempt also lets go of the old file, so the next entry is lost.
  EXPECT_FALSE(copy.CreateLogFile(WorldName("missing/log.txt")));
  copy.WriteLogEntry(u"nowhere");
  EXPECT_EQ(LogText(), "5 µg\ndone\n");
}

}  // namespace
}  // namespace Vexmoor::test
