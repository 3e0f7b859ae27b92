/*
 * Checks what a mass spectrometer method does with values it cannot use as they stand, how it
 * counts waveforms, and how it finds the ion source named in its tune methods. Most methods are
 * loaded from built bytes, because times and masses are corrected on reading. The source tests
 * write small tune files into the test's world and change them between calls, so the order of
 * their steps is what they test.
 */
#include "vexmoor/instmethod/ms/ms_method.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "support/documents.h"
#include "support/inst_method_bytes.h"
#include "support/records.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

using testing::ElementsAre;

// Puts the event into the method directly, past the corrections made when a whole method is read,
// so masses out of range are still there for the test to deal with.
CMSMethod MethodWith(const StoredMethodEvent& event) {
  CMSMethod method;
  method.NonVMPX()[0][0] = Loaded<CMSScanEvent>(MethodEventBytes(66, event));
  return method;
}

CString WriteTuneMethod(std::string_view name, int source) {
  return WriteDocument(name, 16, 66, TuneMethodContent(66, {.source = source}));
}

TEST(MSMethod, ReadingRaisesTimesThatAreTooShort) {
  const StoredMethod stored{.runTime = 0.05, .segments = {{.minutes = 0}, {.minutes = 3}}};
  const auto method = Loaded<CMSMethod>(MSMethodBytes(66, stored));
  // The shortest time is 0.1, so both the total of 0.05 and the segment of 0 are raised.
  EXPECT_EQ(method.NonVMPX().TotalAcqTime(), 0.1);
  EXPECT_EQ(method.NonVMPX()[0].AcquisitionTime(), 0.1);
  // Revision 6 sums the segments after they were raised, giving 0.1 + 3, and ignores the stored
  // total. With no segments, the sum of 0 is left alone.
  EXPECT_EQ(Loaded<CMSMethod>(MSMethodBytes(6, stored), 6).NonVMPX().TotalAcqTime(), 0.1 + 3);
  EXPECT_EQ(Loaded<CMSMethod>(MSMethodBytes(6, {.segments = {}}), 6).NonVMPX().TotalAcqTime(), 0);
}

TEST(MSMethod, ReadingDropsMassesOutOfRangeAndWhatDependsOnThem) {
  const StoredSegment stored{.events = {{.dependent = 1, .dependentMode = 1, .largest = 3},
                                        {.dependent = 1, .dependentMode = 1, .largest = 2},
                                        {.dependent = 0, .dependentMode = 1, .largest = 9},
                                        {.dependent = 1, .dependentMode = 2, .largest = 9}}};
  const auto method = Loaded<CMSMethod>(MSMethodBytes(66, {.rejects = {49.9, 50, 2000, 2000.1},
                                                           .precursors = {10, 20, 100, 3000, 90},
                                                           .segments = {stored}}));
  const CNonVMPX& body = method.NonVMPX();
  // Both limits, 50 and 2000, are themselves allowed; 49.9 and 2000.1 are dropped.
  EXPECT_THAT(body.MassRejects(), ElementsAre(50, 2000));
  EXPECT_THAT(body.MassPrecursors(), ElementsAre(100, 90));
  std::vector<int> ranks;
  for (const CMSScanEvent& event : body[0]) ranks.push_back(event.DepData().Largest());
  // Two precursors are left, so rank 3 of the first event points past the list; it becomes 1 and
  // the event goes back to choosing from the scan. Rank 2 still fits. The 9s stay, as one event is
  // not dependent and the other has a different mode.
  EXPECT_THAT(ranks, ElementsAre(1, 2, 9, 9));
  EXPECT_EQ(body[0][0].DepData().Mode(), ModeLargest::FromScan);
  EXPECT_EQ(body.NumMassPrecursorsRequired(), 2);
}

TEST(MSMethod, AnEventThatNamesAMassOutOfRangeBecomesADefaultOne) {
  const std::pair<StoredMethodEvent, int> cases[] = {
      {{.dependent = 1, .ranges = {{100, 200}, {40, 1000}}}, 1}, {{.ranges = {{100, 2001}}}, 1},
      {{.reactions = {{.mass = 500}, {.mass = 2001}}}, 1},       {{.reactions = {{.mass = 49}}}, 1},
      {{.reactions = {{.mass = 50}, {.mass = 2000}}}, 0},
  };
  for (const auto& [event, replaced] : cases) {
    CMSMethod method = MethodWith(event);
    // A single bad mass is enough, even behind a good one: the range 100 to 200 does not save the
    // event whose second range starts at 40.
    EXPECT_EQ(method.NonVMPX().ForceMassesInRange(), replaced);
    // A replaced event keeps nothing, not even its dependent flag, while one in range is unchanged
    // to the last byte.
    EXPECT_EQ(Saved(method.NonVMPX()[0][0]),
              replaced ? MethodEventBytes(66) : MethodEventBytes(66, event));
  }
}

TEST(MSMethod, CountsWaveforms) {
  const std::pair<StoredMethodEvent, int> cases[] = {
      {{}, 4},
      {{.ranges = {{100, 500}}}, 2},
      {{.ranges = {{1900, 2000}}}, 1},
      {{.ranges = {{0, 1e300}}}, 4},
      {{.ranges = {{NAN, 500}}}, 1},
      {{.ranges = {}}, 4},
      {{.dependent = 1}, 1},
      {{.scanType = 1, .ranges = {{60, 61}, {70, 71}, {80, 81}}}, 6},
      {{.scanMode = 3, .scanType = 2, .reactions = {{}, {}, {}}}, 5},
      {{.scanMode = 1, .reactions = {{}}}, 2},
  };
  // The count follows the mass range: 2 for 100 to 500, but 1 for 1900 to 2000. The rows with
  // 1e300 and NAN matter because converting such a bound straight to an integer is undefined.
  for (const auto& entry : cases) {
    CMSMethod method = MethodWith(entry.first);
    // The argument is an element of the very list that grows. With the segment doubled, the count
    // must double too.
    method.NonVMPX().InsertSegment(0, method.NonVMPX()[0]);
    // The count is taken from the segments even when the method is of the other type.
    method.MethodType(MSType::VMPX);
    EXPECT_EQ(method.CountWaveforms(), 2 * entry.second) << "case " << &entry - cases;
  }
}

TEST(MSMethod, TuneMethodsMustAgreeOnTheSourceWhereTheyNameOne) {
  CMSMethod method;
  CNonVMPX& body = method.NonVMPX();
  body.NumSegments(4);
  body[0].TuneMethod(WriteTuneMethod("none.TUN", 0));
  body[1].TuneMethod(WriteTuneMethod("a.TUN", 3));
  body[2].TuneMethod(WorldName("missing.TUN"));
  body[3].TuneMethod(WriteTuneMethod("b.TUN", 3));
  // Source 0 and the missing file name no source and are passed over, so only the two 3s are
  // compared.
  EXPECT_EQ(method.CheckTuneMethods(), 1);
  body[3].TuneMethod(WriteTuneMethod("c.TUN", 4));
  EXPECT_EQ(method.CheckTuneMethods(), 0);
}

TEST(MSSegment, RemembersASourceButNotAFailure) {
  CMSSegment segment;
  segment.TuneMethod(WorldName("a.TUN"));
  EXPECT_EQ(segment.GetSourceType(), SourceType::Unknown);
  // Asking for the source must not create the missing file.
  EXPECT_TRUE(std::filesystem::is_empty(WorldPath()));
  WriteTuneMethod("a.TUN", 3);
  // The earlier failure was not remembered, so the file is found once it exists.
  EXPECT_EQ(segment.GetSourceType(), SourceType{3});

  segment.TuneMethod(WriteTuneMethod("a.TUN", 4));
  // The file now says 4, but setting the same path again keeps the remembered 3.
  EXPECT_EQ(segment.GetSourceType(), SourceType{3});
  // Reading the segment from its own bytes clears what it remembered.
  segment.OnConvert(Saved(segment).View(), 0, 1, 66);
  EXPECT_EQ(segment.GetSourceType(), SourceType{4});
  segment.TuneMethod(WorldName("A.TUN"));
  // A path that differs only in case is a new one, and on a file system that tells case apart it
  // names no file.
  EXPECT_EQ(segment.GetSourceType(), SourceType::Unknown);
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
}

TEST(MSSegment, OpensItsDefaultTuneMethodDespiteTheBackslash) {
  CMSSegment segment;
  const CString path = segment.TuneMethod();
  ASSERT_TRUE(path.View().ends_with(u"/methods\\AutoTune.tun"));

  // The folder is that of the first test of this process to make a segment.
  const std::filesystem::path folder = path.Left(path.ReverseFind(u'\\')).ToPath();
  // That test's world may be gone by now, so the folder is made again.
  std::filesystem::create_directories(folder);
  std::filesystem::rename(WriteTuneMethod("a.TUN", 2).ToPath(), folder / "AutoTune.tun");
  // The backslash has to be taken as a separator for the lookup, while the stored path keeps it,
  // as the next check shows.
  EXPECT_EQ(segment.GetSourceType(), SourceType{2});
  EXPECT_EQ(segment.TuneMethod(), path);
}

TEST(MSSegment, OnlyATuneMethodInARegularFileHasASource) {
  // Opening a pipe that nobody writes to would block, so a lookup that did not check the kind of
  // file first could hang here.
  ASSERT_EQ(::mkfifo(WorldPath("pipe.TUN").c_str(), 0600), 0);
  std::filesystem::create_directory(WorldPath("folder.TUN"));
  for (const CString& path :
       {WorldName("pipe.TUN"), WorldName("pipe"), WorldName("folder.TUN"), CString(),
        WriteDocument("other.TUN", 4, 66, TuneMethodContent(66))}) {
    CMSSegment segment;
    segment.TuneMethod(path);
    EXPECT_EQ(segment.GetSourceType(), SourceType::Unknown) << path;
  }
}

}  // namespace
}  // namespace Vexmoor::test
