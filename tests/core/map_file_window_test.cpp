/*
 * Checks seeking, the rounding of mapped views to the granule, and a window that moves over a file
 * larger than 4 GiB. Each test builds its file first, then compares positions and sizes with
 * values that follow from that file's length. Failures come back either as -1 or as a
 * CFileException, depending on the call.
 */
#include "vexmoor/core/map_file_window.h"

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/world.h"
#include "vexmoor/core/file_pointer.h"

namespace Vexmoor::test {
namespace {

// The 64-bit type matters: 5000 * kMiB would overflow a 32-bit int.
constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kGranule = CFilePointer::kGranularity;

TEST(FilePointer, MovesAndRefusesNegativePositions) {
  Bytes().Zeros(250).ToFile(WorldPath("file"));
  File file = File::Open(WorldPath("file"), File::Mode::Read);
  using From = CFilePointer::MoveMethod;

  EXPECT_EQ(CFilePointer::GoToEndOfFile(&file), 250);
  EXPECT_EQ(CFilePointer::SetTheFilePointer(&file, -50, From::Current), 200);
  // 250 - 251 gives -1, so the move is refused and the position stays at 200, as the last check
  // confirms.
  EXPECT_EQ(CFilePointer::SetTheFilePointer(&file, -251, From::End), -1);
  EXPECT_EQ(CFilePointer::GetTheFileSize(nullptr), -1);
  try {
    CFilePointer::GoToStartOfFile(&file, -1);
    ADD_FAILURE();
  } catch (const CFileException& fault) {
    EXPECT_EQ(fault.m_cause, CFileException::badSeek);
    EXPECT_EQ(fault.m_strFileName, u"Illegal seek position.  Cannot be negative.");
  }
  EXPECT_EQ(CFilePointer::GetCurrentFileLocation(&file), 200);
}

TEST(FilePointer, ViewsBeginAtTheGranuleBelow) {
  constexpr std::int64_t kSize = kGranule + 250;
  Bytes().Zeros(kGranule + 100).U8(7).PadTo(kSize).ToFile(WorldPath("file"));
  const FileMapping mapping(File::Open(WorldPath("file"), File::Mode::Read));
  std::int64_t delta = 0;
  std::int64_t start = 0;

  // The view starts 100 bytes early, at the granule, so it holds 100 + 20 = 120 bytes and delta is
  // 100.
  const ByteView view = CFilePointer::MapViewOfFile(kGranule + 100, &mapping, 1, 20, delta, start);
  EXPECT_EQ(start, kGranule);
  EXPECT_EQ(view.size(), 120);
  EXPECT_EQ(LoadAt<std::uint8_t>(view, static_cast<std::uint64_t>(delta)), 7);
  // With the file size passed in, the 300 bytes wanted from the granule are cut to the 250 that
  // exist.
  EXPECT_EQ(
      CFilePointer::MapViewOfFile(kGranule + 100, &mapping, 1, 200, kSize, delta, start).size(),
      250);
  try {
    // Without the size nothing is cut, so the request for 300 bytes fails.
    CFilePointer::MapViewOfFile(kGranule + 100, &mapping, 1, 200, delta);
    ADD_FAILURE();
  } catch (const CFileException& fault) {
    EXPECT_GT(
        fault.m_strFileName.Find(u"offset = 65536, number of bytes = 300, GetLastError() = 5"), 0)
        << fault.m_strFileName;
  }
}

TEST(MapFileWindow, MovesOnlyWhenLeftAndReachesBeyond4GiB) {
  constexpr std::int64_t kFar = 5000 * kMiB + 1;
  File file = File::Open(WorldPath("file"), File::Mode::Create);
  file.WriteAt(kFar, Bytes().I32(42));
  CMapFileWindow window(&file, 0, kFar + 4, true);
  const CMapFileWindow copy = window;

  EXPECT_FALSE(window.IsOutsideWindow(10 * kMiB - 8, 8));
  // Eight bytes end exactly on the window's end at 10 MiB; a ninth crosses it.
  EXPECT_TRUE(window.IsOutsideWindow(10 * kMiB - 8, 9));
  window.EnsureWindow(kMiB, 100);
  EXPECT_EQ(window.WindowStart(), 0);
  window.EnsureWindow(kMiB, 20 * kMiB);
  EXPECT_EQ(window.WindowEnd(), 21 * kMiB);
  window.EnsureWindow(kFar, 4);
  // The start falls back to 5000 MiB, a granule boundary, which puts one zero byte before the 42.
  EXPECT_EQ(window.WindowStart(), kFar - 1);
  EXPECT_EQ(Bytes(window.View()), Bytes().U8(0).I32(42));
  // The copy keeps its own window while the original moves.
  EXPECT_EQ(copy.WindowEnd(), 10 * kMiB);

  const File empty = File::Open(WorldPath("empty"), File::Mode::Create);
  EXPECT_THROW(CMapFileWindow(&empty, 0, 0, true), CFileException);
}

}  // namespace
}  // namespace Vexmoor::test
