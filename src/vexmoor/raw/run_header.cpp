/*
 * Starts, ends, counts and serialises the record of one controller's run. Values are written
 * through Target() and read back through Seen(), which in an object other than the creator must be
 * kept in step separately. Loading goes through a local block that is brought up to the current
 * layout before it reaches the record.
 */
#include "vexmoor/raw/run_header.h"

#include <algorithm>

#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

constexpr double kDefaultMassResolution = 0.5;
constexpr int kToleranceInAmu = 2;
constexpr int kDefaultFilterMassPrecision = 2;

/// Below revision 25 the block ends early and four file names follow it as strings.
void ReadOldestTail(Archive& ar, runheader& run) {
  // The strings follow one another in the archive, so this order is part of the format.
  for (auto* field :
       {&run.dataPktFilename, &run.spectFilename, &run.statusLogFilename, &run.errorLogFilename}) {
    CString name;
    ar.String(name);
    SetText(*field, name);
  }
  run.expectedRunTime = run.endTime;
  run.massResolution = kDefaultMassResolution;
}

// Only for blocks before revision 64: in later ones this would overwrite the wide fields with the
// narrow ones.
void Widen(runheader& run) {
  run.spectrumPos = run.spectrumPos32;
  run.packetPos = run.packetPos32;
  run.statusLogPos = run.statusLogPos32;
  run.errorLogPos = run.errorLogPos32;
  run.runHeaderPos = run.runHeaderPos32;
  run.trailerScanEventsPos = run.trailerScanEventsPos32;
  run.trailerExtraPos = run.trailerExtraPos32;
  run.deviceFileOffset = run.deviceFileOffset32;
  run.deviceType = run.deviceType32;
  run.deviceIndex = run.deviceIndex32;
}

}  // namespace

CRunHeader::CRunHeader() {
  ExpectedRunTime(-1.0);
  MassResolution(kDefaultMassResolution);
  ToleranceUnit(kToleranceInAmu);
  FilterMassPrecision(kDefaultFilterMassPrecision);
}

CRunHeader::CRunHeader(const CString& prefix, int readOnly)
    : LiveRecord(u"QDRA_RUNHEADER", prefix, readOnly) {}

int CRunHeader::OnCreate() {
  runheader& run = Target();
  run.version = 1;
  run.firstScan = 1;
  MassResolution(kDefaultMassResolution);
  ToleranceUnit(kToleranceInAmu);
  FilterMassPrecision(kDefaultFilterMassPrecision);
  // Set last, so that whoever sees the run as live also sees its defaults.
  InAcquisition(1);
  return sizeof(runheader);
}

void CRunHeader::MarkSaved(const runheader& saved) {
  for (const auto position :
       {&runheader::packetPos, &runheader::spectrumPos, &runheader::statusLogPos,
        &runheader::errorLogPos, &runheader::trailerScanEventsPos, &runheader::trailerExtraPos,
        &runheader::deviceFileOffset}) {
    StoreRelease(Target().*position, saved.*position);
    // Otherwise this object would go on giving the old positions until its next refresh.
    if (!IsCreator()) Seen().*position = saved.*position;
  }
  // Comes after the positions, so that a reader who finds the run ended finds them in place.
  InAcquisition(0);
  if (!IsCreator()) Seen().inAcquisition = 0;
}

int CRunHeader::NumSpectra() const {
  const std::int64_t last = LoadAcquire(Seen().lastScan);
  if (last == 0) return 0;
  // Scans 1 to 250 make 250. The sum is done in 64 bits, and a last scan before the first gives 0.
  return std::max(SaturatingCast(last - Seen().firstScan + 1), 0);
}

void CRunHeader::NumSpectra(int count) {
  if (!IsCreator() || InAcquisition() == 0) return;
  // The inverse of the getter: with a first scan of 1, a count of 0 stores 0, which reads as no
  // scans.
  StoreRelease(Target().lastScan, static_cast<int>(std::int64_t{Seen().firstScan} + count - 1));
}

void CRunHeader::Transfer(Archive& ar) {
  runheader run;
  if (!ar.Reading()) detail::CopyShared(Target(), run);
  ar.Block(run, {{25, 592}, {40, 7400}, {64, 7408}});
  if (!ar.Reading()) return;

  // The steps add up: revision 24 goes through all four. The strings come first because they are
  // still to be read from the archive.
  if (ar.Before(25)) ReadOldestTail(ar, run);
  if (ar.Before(40)) run.toleranceUnit = kToleranceInAmu;
  if (ar.Before(49)) run.filterMassPrecision = kDefaultFilterMassPrecision;
  if (ar.Before(64)) Widen(run);
  // Any other object reads past the block but leaves the shared record alone.
  if (IsCreator()) Target() = run;
  ReMapViewOfFile();
}

}  // namespace Vexmoor
