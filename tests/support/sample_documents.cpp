/*
 * Lists named recipes for valid documents, each of which makes its bytes only when its `build` is
 * called. Some recipes write a real file through the library or `MakeCompoundFile`, read it back
 * with `Taken` and delete it; others put together the bytes of a chosen revision by hand.
 * `SampleDocuments` joins the fixed samples, one run for each packet type and the revisions that
 * `add` expands. `Method` supplies one instrument method to every form in which such a method is
 * stored here.
 */
#include "support/sample_documents.h"

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/inst_method_bytes.h"
#include "support/mixed_run.h"
#include "support/old_raw_bytes.h"
#include "support/proc_method_bytes.h"
#include "support/raw_bytes.h"
#include "support/results_bytes.h"
#include "support/world.h"
#include "vexmoor/procmethod/proc_method.h"

namespace Vexmoor::test {
namespace {

using enum DocumentKind;

// Deleting the file after reading it lets the builders use the same name, such as "sample.raw",
// again and again in one world.
Bytes Taken(const CString& path) {
  Bytes bytes = Bytes::FromFile(path.ToPath());
  std::filesystem::remove(path.ToPath());
  return bytes;
}

/// The devices that `WriteMixedRun` lacks.
Bytes AnalogRun() {
  CRawfile raw(WorldName("sample.raw"), 1);
  CVirtualUV inputs(raw.FileName(), VirtualDeviceType::MSAnalog, CVirtualUV::kNewController, 1);
  CVirtualUV card(raw.FileName(), VirtualDeviceType::ADCard, CVirtualUV::kNewController, 1);
  EXPECT_TRUE(WriteSamples(inputs, 1, 3, 2, PacketFormat::MSAnalog));
  EXPECT_TRUE(WriteSamples(card, 1, 3, 2, PacketFormat::UVChannel, false));
  EXPECT_TRUE(raw.SaveToDisk(0));
  return Taken(raw.FileName());
}

/// Scans that name the events of their method, and scans of mixed types with events of their own.
Bytes RunWithEvents() {
  CRawfile raw(WorldName("sample.raw"), 1);
  CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
  CScanEvent event = EventFrom(u"FTMS + c ESI Full ms3 445.12@hcd35.00 200.00@cid20.00 [100-900]");
  event.Name(u"caffeine");
  CMSScanEvents method;
  method.Insert(&event, 0, 0);
  // The method's events go in before the scans, because some scans below refer to them by index.
  EXPECT_TRUE(WriteHeaders(ms) && ms.WriteScanEventData(&method));
  int number = 0;
  for (const int type : {20, 19, 0, 2}) {
    RunScan scan(++number, type, 40);
    // Scans 1 and 3, of types 20 and 0, name event 0 of the method. Scans 2 and 4 keep the -1 that
    // `RunScan` sets and so rely on their own events.
    if (number % 2 == 1) scan.index.ScanTypeIndex = 0;
    EXPECT_TRUE(WriteScan(ms, scan));
  }
  EXPECT_TRUE(raw.SaveToDisk(0));
  return Taken(raw.FileName());
}

/// With enough levels for every kind of curve.
Bytes CalibratedMethod() {
  // Allocated on the heap because the method is given the pointer below, and nothing here deletes
  // it.
  auto* component = new CComponentIO;
  component->OnConvert(StoredComponent(66, u"caffeine"), 0, 1, 66);
  for (const double amount : {6.0, 9.0, 15.0, 20.0}) {
    CLevel level;
    // The second number grows faster than the amount, 64.5 for 6 and 250 for 20, so the levels
    // bend away from a straight line.
    level.OnConvert(StoredLevel(u"more", amount, amount * (10 + amount / 8)), 0, 1, 66);
    // Borrows the first replicate of the component's last level. The stored component must
    // therefore already have a level with a replicate before the loop starts.
    level.AddReplicate(&component->GetCalLevel(component->NumCalLevels() - 1)[0]);
    component->AddCalLevel(&level);
  }
  CProcMethod method(WorldName("sample.pmd"), 0);
  method.AddComponent(component);
  method.SaveChanges();
  EXPECT_TRUE(method.SaveToDisk());
  method.AbortChanges();
  return Taken(method.FileName());
}

// The first segment has a plain event, one with a reaction at 300 and a dependent one; the second
// has no events, so readers also meet an empty segment.
StoredMethod Method() {
  const StoredMethodEvent fragments{.scanMode = 1, .reactions = {{.mass = 300}}};
  return {.extDetInUse = {1, 0, 1, 0},
          .controls = {1, 1, 0},
          .lcDescription = u"HP 1050 Pump and Oven Module",
          .collectFractions = 1,
          .rejects = {150},
          .precursors = {250},
          .segments = {{.events = {{}, fragments, {.dependent = 1}}}, {}},
          .auditComments = {u"made"}};
}

/// Of a revision without a checksum, which could not be repaired inside a damaged compound file.
Bytes MethodFile() {
  constexpr WORD kRevision = 40;
  // Compound files keep streams below 4096 bytes in the mini stream. The 4100 bytes of "Pump/Text"
  // lie just above that limit, so the file also has a stream in ordinary sectors, inside a
  // storage.
  return Taken(
      MakeCompoundFile(WorldName("sample.emd"),
                       {{"ZTR Header", HeaderBytes(DocumentType::kInstrumentMethod, kRevision)},
                        {"Data", MethodDataBytes(kRevision, Method())},
                        {"AuditData", AuditTrailBytes(kRevision, {u"made"}, MethodForm::Stream)},
                        {"Pump/Text", Bytes().Zeros(4100)}}));
}

}  // namespace

std::vector<SampleDocument> SampleDocuments() {
  std::vector<SampleDocument> samples = {
      {"RawMixed", Raw, [] { return Taken(WriteMixedRun("sample.raw")); }},
      {"RawAnalog", Raw, AnalogRun},
      {"OldRawWithoutMethod", Raw, [] { return OldRawFile().Build(); }},
      {"RawWithEvents", Raw, RunWithEvents},
      {"CalibratedMethod", Processing, CalibratedMethod},
      {"CompoundMethod", CompoundMethod, MethodFile}};
  for (const int type : kMSPacketTypes) {
    // `type` is captured by value, since the recipe runs after the loop has ended.
    samples.push_back({"RawOfType" + std::to_string(type), Raw,
                       [type] { return Taken(WriteRun("sample.raw", type, 3)); }});
  }

  // Makes one sample for each revision and adds the number to the name, as in "Raw26". The inner
  // lambda copies `build` and `revision`, because the samples outlive both.
  const auto add = [&](const std::string& name, DocumentKind kind,
                       std::initializer_list<WORD> revisions, const auto& build) {
    for (const WORD revision : revisions) {
      samples.push_back({name + std::to_string(revision), kind, [=] { return build(revision); }});
    }
  };
  // Turns a function that makes content into one that puts the matching header in front. It takes
  // a plain function pointer, so a lambda given to it must not capture anything.
  const auto flat = [](WORD type, Bytes (*content)(WORD)) {
    return [=](WORD revision) { return HeaderBytes(type, revision).Append(content(revision)); };
  };
  using namespace DocumentType;
  add("Raw", Raw, {26, 63, 65}, [](WORD r) { return StoredRawFile{.revision = r}.Build(); });
  add("OldRaw", Raw, {6, 24},
      [](WORD r) { return OldRawFile{.revision = r, .method = Method()}.Build(); });
  add("FlatMethod", FlatMethod, {6, 24}, [](WORD r) { return FlatMethodBytes(r, Method()); });
  add("MethodStreams", MethodStreams, {66},
      flat(kInstrumentMethod, [](WORD r) { return MethodDataBytes(r, Method()); }));
  add("Tune", Tune, {2, 66}, flat(kTuneMethod, [](WORD r) { return TuneMethodContent(r); }));
  add("Processing", Processing, {20, 66},
      flat(kProcessingMethod, [](WORD r) { return ProcMethodContent(r); }));
  // `SequenceContent` has a second parameter with a default, which a function pointer cannot leave
  // out, hence the lambda.
  add("Sequence", Sequence, {20, 66}, flat(kSequence, [](WORD r) { return SequenceContent(r); }));
  add("Quantitation", Quantitation, {15, 66}, flat(kQuantitation, QuanContent));
  // `VQNContent` and `RsltContent` are overloaded; the pointer type in `flat` picks the versions
  // that take only a revision.
  add("Brackets", Brackets, {15, 66}, flat(kQuantitationBrackets, VQNContent));
  add("Results", Results, {20, 66}, flat(kResults, RsltContent));
  add("Calibration", Calibration, {66}, flat(kCalibration, CalibrationContent));
  return samples;
}

}  // namespace Vexmoor::test
