/*
 * Checks that a whole instrument method survives being written and read, both as streams of a
 * compound file and as one flat run of bytes inside another document. The expected bytes come from
 * builders fed with a StoredMethod, so writer and reader cannot hide a shared mistake from each
 * other. Other tests cover what older revisions lack, data cut short, writes that fail, and when a
 * file comes into being. Saves go through SaveNow, or through the destructor after SaveChanges.
 */
#include "vexmoor/instmethod/instfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/inst_method_bytes.h"
#include "support/records.h"
#include "support/world.h"
#include "vexmoor/core/header_file.h"

namespace Vexmoor::test {
namespace {

using enum InstrumentControl;

/// A stream of a compound file in the test's world, as libgsf reads it.
Bytes ReadWithGsf(const std::string& file, const std::string& stream) {
  // Each call overwrites the same output file, so its bytes are loaded before the next stream is
  // asked for.
  EXPECT_TRUE(Gsf("cat " + file + " '" + stream + "' >stream")) << "gsf comes with libgsf-bin";
  return Bytes::FromFile(WorldPath("stream"));
}

CString WideText(const Bytes& bytes) {
  CString text;
  // Takes two bytes for each character, so the size has to be even.
  for (std::size_t at = 0; at < bytes.size(); at += 2) text += bytes.Get<char16_t>(at);
  return text;
}

int SaveNow(CInstfile& method) {
  method.SaveChanges();
  const int result = method.SaveToDisk();
  // Withdraws the request, or the destructor would save once more, even where the test has just
  // shown that saving fails.
  method.AbortChanges();
  return result;
}

/// Without a checksum, which that revision does not have.
Ref<IStorage> OldStorage(const Bytes& data, WORD revision = 40) {
  // With no sum to match, tests can shorten the data and reach the check they are after.
  return StorageWith({{"ZTR Header", HeaderBytes(1, revision)}, {"Data", data}});
}

// Each name tries one rule of the printout: either kind of slash ends the folder, only the last
// extension goes (x.y.tun gives x.y), and a dot in a folder is no extension (v1.0\plain gives
// plain). Names of up to 14 characters are shown whole; exactly15units_ has 15 and becomes its
// first 11 and three dots, which is 14 again.
constexpr std::u16string_view kSevenTuneMethods[] = {
    u"C:\\methods\\esi.tun",     u"/lab/v1.0/fourteen_units.TUN",
    u"exactly15units_.tun",      u"D:\\a/b\\x.y.tun",
    u"C:\\v1.0\\plain",          u"",
    u"a_very_long_tune_name.tun"};

// The segment table has a label of 15 places and columns of 15, five to a block, so segments 6 and
// 7 start a second block. The empty tune method of segment 6 leaves its column blank and keeps the
// name of segment 7 under its own number.
constexpr char16_t kSevenSegmentsPrintout[] =
    u"Summary: Seven steps\r\n"
    u"MS Run Time (min): 28.00\r\n"
    u"\r\n"
    u"Autosampler Settings:\r\n"
    u"\r\n"
    u"Injection Volume (µL): 10.0\r\n"
    u"\r\n"
    u"Divert Valve:  not used during run\r\n"
    u"\r\n"
    u"HPLC Settings:\r\n"
    u"\r\n"
    u"LC Run Time (min): 10.00\r\n"
    u"Inner diameter (mm): 0.050  Length (cm): 10.0\r\n"
    u"LC Pressure limits (psi):  0.0 - 5000.0\r\n"
    u"Number of solvents: 1\r\n"
    u"Pump program steps:\r\n"
    u"   Time (min)    Flow rate (mL/min)   %A            \r\n"
    u" 1:       0.00           0.20        100\r\n"
    u" 2:      10.00           0.20        100\r\n"
    u"\r\n"
    u"Unimetrics Syringe Settings:\r\n"
    u"\r\n"
    u"Flow Rate (µL/min) : 3.00        Volume (µL) : 250.00\r\n"
    u"Stop Syringe Pump at End of Run : Yes\r\n"
    u"\r\n"
    u"MS Detector Settings:\r\n"
    u"\r\n"
    u"Segments:                    1              2              3              4              "
    u"5\r\n"
    u"\r\n"
    u"Duration (min)            1.00           2.00           3.00           4.00           "
    u"5.00\r\n"
    u"Tune Method                esi fourteen_units exactly15un...            x.y          "
    u"plain\r\n"
    u"Scan Events                  1              2              1              1              "
    u"1\r\n"
    u"\r\n"
    u"Segments:                    6              7\r\n"
    u"\r\n"
    u"Duration (min)            6.00           7.00\r\n"
    u"Tune Method                    a_very_long...\r\n"
    u"Scan Events                  1              0\r\n"
    u"\r\n"
    u"Segment  1 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u"Segment  2 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u" 2:   Neg   Dep MS/MS Most intense ion from (1).\r\n"
    u"Segment  3 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u"Segment  4 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u"Segment  5 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u"Segment  6 Scan Events:\r\n"
    u" 1:   Pos   o(50.0-2000.0)\r\n"
    u"Segment  7 Scan Events:\r\n"
    u"\r\n"
    u"Dependent Data Settings:\r\n"
    u"       Reject Mass List:        (none)\r\n"
    u"       Parent Mass List:       195.09\r\n"
    u"   Default Charge State:            2\r\n"
    u"Default Isolation Width:         2.00\r\n"
    u"       Collision Energy:        35.00\r\n"
    u"   Min. Signal Required:       100000\r\n";

TEST(Instfile, SevenSegmentsAreSavedWithTheirPrintoutAndReopened) {
  // The segments start out empty because the loop below adds one for each segment set in the
  // method; both sides must be changed together.
  StoredMethod expected{.runTime = 28, .precursors = {195.09}, .segments = {}};
  {
    // The name has no extension here; the file is found as seven.EMD afterwards.
    CInstfile method(WorldName("seven"), 0);
    EXPECT_EQ(method.IsNewFile(), 1);
    EXPECT_EQ(method.RealTimeChro().rChroNorm().FixScale(), 1);
    method.Header().WriteDesc(u"Seven steps");
    method.InletMethods().GCMethod().NumColumns(3);
    CNonVMPX& body = method.MSMethod().NonVMPX();
    body.TotalAcqTime(28);
    body.NumMassPrecursors(1);
    body.MassPrecursors(0) = 195.09;
    body.NumSegments(7);
    for (int i = 0; i < 7; ++i) {
      body[i].AcquisitionTime(i + 1);
      body[i].TuneMethod(kSevenTuneMethods[i]);
      expected.segments.push_back({.minutes = i + 1.0, .tuneMethod = kSevenTuneMethods[i]});
    }
    body[1].NumScanEvents(2);
    body[1][1].Polarity(polarity::Negative);
    body[1][1].ScanMode(scanMode::MSMS);
    body[1][1].DepDataFlag(1);
    // The builder takes the stored numbers, 0 for Negative and 1 for MSMS. The event is added to
    // the one that a segment already has, which matches NumScanEvents(2).
    expected.segments[1].events.push_back({.polarity = 0, .scanMode = 1, .dependent = 1});
    body[6].NumScanEvents(0);
    expected.segments[6].events.clear();
    // The file is written at the end of this block, which has to close before the method is opened
    // again.
    method.SaveChanges();
  }

  const CInstfile method(WorldName("seven.EMD"), 1);
  ASSERT_FALSE(method.IsError());
  EXPECT_EQ(Saved(method.MSMethod()), MSMethodBytes(66, expected));
  // The 3 set above is not part of what is stored, so it does not come back.
  EXPECT_EQ(method.InletMethods().GCMethod().NumColumns(), 0);
  EXPECT_EQ(method.RealTimeChro().rChroNorm().FixScale(), 1);

  SYSTEMTIME changed;
  method.Header().GetTimeChanged(changed);
  // Built from the saved header and not from the clock, so a run around midnight still agrees.
  // Month and day have no leading zeros.
  const CString date =
      CString::FromUtf8(std::to_string(changed.wMonth) + "/" + std::to_string(changed.wDay) + "/" +
                        std::to_string(changed.wYear));
  EXPECT_EQ(StreamsOfFile(method.FileName()).size(), 3);
  // HeaderBytes knows neither the description nor the time of saving, so only the leading bytes
  // can be compared.
  EXPECT_EQ(ReadWithGsf("seven.EMD", "ZTR Header").First(38), HeaderBytes(1).First(38));
  EXPECT_EQ(ReadWithGsf("seven.EMD", "Data"), MethodDataBytes(66, expected));
  // Compared as UTF-8, which a failed expectation prints as readable text, micro signs included.
  EXPECT_EQ(
      WideText(ReadWithGsf("seven.EMD", "Text")).ToUtf8(),
      (u"Creator: " + method.Header().WhoCreatedId() + CString(u' ', 19) + u"Last modified: " +
       date + u" by " + method.Header().WhoChangedId() + u"\r\n" + kSevenSegmentsPrintout)
          .ToUtf8());
}

/// Differs from the defaults in everything that some revision lacks.
StoredMethod VersionedMethod() {
  // Used for both events, so a reader that takes the wrong length for the first goes astray in the
  // second.
  const StoredMethodEvent event{.usePreviousList = 1, .reactions = {{.mass = 300}}};
  return {.controls = {1, 1, 0},
          .lcDescription = u"HP 1050 Pump and Oven Module",
          .autosampler = u"HP 1050 autosampler module",
          .collectFractions = 1,
          .runTime = 30,
          .isolationWidth = 4,
          .segments = {{.minutes = 2, .events = {event, event}}, {.minutes = 3}},
          .auditComments = {u"made"}};
}

TEST(Instfile, FlatMethodsGetTheFixUpsOfTheirRevisionAndEndAfterTheirAuditTrail) {
  // The revisions stand on both sides of each change: 6 and 7 for the run time, 7 and 8 for the
  // controls, 8 and 9 for the isolation width, 10 and 11 for the trigger, 12 and 13 for the
  // previous list.
  for (const WORD revision : {1, 6, 7, 8, 9, 10, 11, 12, 13, 24, 66}) {
    SCOPED_TRACE(revision);
    const Bytes stored = FlatMethodBytes(revision, VersionedMethod());
    // The -1 on either side shows that reading starts at the given offset and stops right after
    // the audit trail, without touching what follows.
    const CHeaderFile parent(
        WriteDocument("parent.SLD", 2, 66, Bytes().I32(-1).Append(stored).I32(-1)));
    const CInstfile method(&parent, kHeaderBytes + 4);
    ASSERT_FALSE(method.IsError());
    EXPECT_EQ(method.IsEmbeddedFile(), 1);
    EXPECT_EQ(method.EndOfFile(), kHeaderBytes + 4 + stored.size());

    // Before revision 8 the stored controls do not count. The pump is recognised by its
    // description and gets Method; the autosampler's description differs from the known name in
    // its small letters, so it stays at ContactClosure.
    EXPECT_EQ(method.InstConfig().LCControl(), revision < 8 ? Method : ContactClosure);
    EXPECT_EQ(method.InstConfig().ASControl(), ContactClosure);
    EXPECT_EQ(method.InstConfig().DetControl(), revision < 8 ? ContactClosure : Method);
    EXPECT_EQ(method.MSMethod().FractionCollector().Trigger(), revision >= 11);
    const CNonVMPX& body = method.MSMethod().NonVMPX();
    // Before revision 7 the total is the sum of the segments, 2 + 3 = 5, and not the stored 30.
    EXPECT_EQ(body.TotalAcqTime(), revision < 7 ? 5 : 30);
    EXPECT_EQ(body.DepIsolationWidth(), revision < 9 ? 2 : 4);
    EXPECT_EQ(body[0][1].DepData().UsePreviousList(), revision >= 13);
    EXPECT_EQ(body[0][1].Reaction(0).PrecursorMass(), 300);
    EXPECT_EQ(method.RealTimeChro().rChroNorm().FixScale(), 1);
    // The trail comes last, so it reads correctly only if every block before it was given its
    // right length.
    EXPECT_EQ(method[0].Comment(), u"made");
  }
}

TEST(Instfile, AnOldAutosamplerIsKnownByItsExactName) {
  // Revision 7 is the last one whose controls are derived from the descriptions. No pump is
  // described here, so the LC side falls to ContactClosure.
  const CHeaderFile parent(WriteDocument(
      "parent.SLD", 2, 66, FlatMethodBytes(7, {.autosampler = u"HP 1050 Autosampler Module"})));
  const CInstfile method(&parent, kHeaderBytes);
  EXPECT_EQ(method.InstConfig().ASControl(), Method);
  EXPECT_EQ(method.InstConfig().LCControl(), ContactClosure);
}

TEST(Instfile, AnEmbeddedMethodWritesTheFlatForm) {
  const Bytes stored = FlatMethodBytes(66, VersionedMethod());
  const CHeaderFile parent(WriteDocument("parent.SLD", 2, 66, stored));
  CInstfile method(&parent, kHeaderBytes);
  method.RealTimeChro().rChroNorm().FixScale(0);
  File file = File::Open(WorldPath("flat"), File::Mode::Create);
  // The method is only lent the file, which therefore has to stay open until SaveNow returns.
  method.FileHandle(&file);
  ASSERT_EQ(SaveNow(method), 1);
  file.Close();
  // The flat form is written without its header, so the expected bytes start behind it.
  EXPECT_EQ(ContentOf(WorldName("flat")), stored.From(kHeaderBytes));
}

TEST(Instfile, StreamsHaveTheLongBlocksInEveryRevision) {
  const Bytes data = MethodDataBytes(6, VersionedMethod());
  const CInstfile method(OldStorage(data, 6).Get());
  ASSERT_FALSE(method.IsError());
  EXPECT_EQ(method.EndOfFile(), data.size());
  // The stored control is kept, whereas a flat method of revision 6 would get Method from the
  // pump's description.
  EXPECT_EQ(method.InstConfig().LCControl(), ContactClosure);
  EXPECT_EQ(method.MSMethod().FractionCollector().Trigger(), 1);
  const CNonVMPX& body = method.MSMethod().NonVMPX();
  // This rule depends on the revision even in a stream: the total is again 2 + 3. The width of 4
  // and the previous list below are read as stored, although a flat method of this age would lack
  // them.
  EXPECT_EQ(body.TotalAcqTime(), 5);
  EXPECT_EQ(body.DepIsolationWidth(), 4);
  EXPECT_EQ(body[0][1].DepData().UsePreviousList(), 1);
}

TEST(Instfile, AProcedureKeepsItsVariablesAndTheirTexts) {
  Bytes stored = Bytes().I32(1).I32(2).I32(1).F64(0.5).F64(9.5).I32(1).I32(1).F64(500);
  stored.F64(12).String(u"a.tun").String(u"sweep").I32(1).Append(SegmentBytes(66));
  // The count of two is followed by pairs of a value and its text, 1.5 with "gain" and 2.5 with
  // "offset".
  stored.I32(2).F64(1.5).String(u"gain").F64(2.5).String(u"offset");
  const Ref<IStorage> storage = StorageWith();
  {
    CInstfile method(storage.Get());
    method.MSMethod() = Loaded<CMSMethod>(stored);
    method.SaveChanges();
  }
  const CInstfile method(storage.Get());
  EXPECT_EQ(method.MSMethod().DumpValve().StopFlowIntoMSTime(), 9.5);
  EXPECT_EQ(method.MSMethod().VMPX().VMPXProcedure(), u"sweep");
  // Comparing all bytes also covers the variables, which are not looked at one by one here.
  EXPECT_EQ(Saved(method.MSMethod()), stored);
}

TEST(Instfile, DataThatAreCutShortAreCorruptedAndNotSavedOver) {
  const Bytes data = MethodDataBytes(40, VersionedMethod());
  // Seven has no factor in common with fields of 4 or 8 bytes, so the cuts fall at varying places
  // inside them. Size 0, an empty stream, is included, and the full size is never reached.
  for (std::size_t size = 0; size < data.size(); size += 7) {
    CInstfile method(OldStorage(data.First(size)).Get());
    // Only the low half of the code is compared, and the size names the cut that failed.
    EXPECT_EQ(method.GetErrorCode() & 0xFFFF, 1501) << size;
    EXPECT_EQ(SaveNow(method), 0);
  }
}

TEST(Instfile, AWriteThatFailsInsideTheDataIsTakenBack) {
  const Ref<IStorage> storage = StorageWith();
  CInstfile method(storage.Get());
  ASSERT_EQ(SaveNow(method), 1);
  const StreamMap before = StreamsOf(*storage);

  // Changed along with the text that is too long, so that a partly written stream would differ
  // from the earlier one.
  method.RunInfo().SampleRate(5);
  method.RunInfo().Solvent().SolventA = CString(u'x', kStreamStringLimit);
  EXPECT_EQ(SaveNow(method), 0);
  EXPECT_TRUE(method.IsError());
  EXPECT_EQ(StreamsOf(*storage), before);

  // The failure does not stick to the object: with a shorter text it saves, and the sample rate
  // from the failed attempt arrives as well.
  method.RunInfo().Solvent().SolventA = u"water";
  EXPECT_EQ(SaveNow(method), 1);
  EXPECT_EQ(CInstfile(storage.Get()).RunInfo().SampleRate(), 5);
}

TEST(Instfile, LeavesNoFileUnlessItIsSaved) {
  // The low half is the Win32 code for a file that was not found.
  EXPECT_EQ(CInstfile(WorldName("none.EMD"), 1).GetErrorCode() & 0xFFFF, 2);
  CInstfile homeless(WorldName("no/folder.EMD"), 0);
  EXPECT_TRUE(homeless.IsError());
  EXPECT_EQ(SaveNow(homeless), 0);

  CInstfile unnamed;
  unnamed.Header().WriteDesc(u"not copied");
  unnamed.InletMethods().Esi1(4);
  CInstfile copy(unnamed);
  // Neither changing an unnamed method nor copying it may leave anything on disk.
  EXPECT_TRUE(std::filesystem::is_empty(WorldPath()));
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());

  copy.FileName(WorldName("copy.EMD"));
  ASSERT_EQ(SaveNow(copy), 1);
  EXPECT_TRUE(std::filesystem::exists(WorldPath("copy.EMD")));
  EXPECT_EQ(copy.InletMethods().Esi1(), 4);
  // A copy takes the settings, such as the 4 above, but not the description in the header.
  EXPECT_EQ(copy.Header().ReadDesc(), u"");
}

TEST(Instfile, ComparesItsInstrumentsWithThisMachines) {
  CInstfile method;
  method.InstConfig().MSModel(u"trap");
  method.InstConfig().DetSerialNum(u"17");
  // Another model name and serial number do not change this answer; the serial number has its own
  // check below.
  EXPECT_EQ(method.WasCreatedOnThisMachine(), 1);
  EXPECT_EQ(method.SerialNumbersAreSame(), 0);
  method.InstConfig().LCControl(ContactClosure);
  EXPECT_EQ(method.WasCreatedOnThisMachine(), 0);

  // Takes over this machine's values, the serial number included, which is why
  // SerialNumbersAreSame turns from 0 to 1 while the new description makes only the other check
  // fail.
  method.CorrectInstrumentNames();
  EXPECT_EQ(method.WasCreatedOnThisMachine(), 1);
  method.InstConfig().DADdescription(u"array");
  EXPECT_EQ(method.WasCreatedOnThisMachine(), 0);
  EXPECT_EQ(method.SerialNumbersAreSame(), 1);
}

}  // namespace
}  // namespace Vexmoor::test
