#pragma once

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/raw/live_record.h"
#include "vexmoor/raw/run_header_block.h"

namespace Vexmoor {

/// What one controller has acquired so far and where its streams lie.
///
/// The object that created the record works on it live. Every other one reads its counts, ranges
/// and positions as they were at the last `ReMapViewOfFile`. A copy is private.
class CRunHeader : public detail::LiveRecord<runheader> {
 public:
  /// A header that belongs to no controller.
  CRunHeader();

  /// Starts a run. Returns the record's size.
  int OnCreate();

  const runheader& RunHeader() const { return Seen(); }
  runheader& RunHeader() { return Seen(); }

  int NumSpectra() const;
  /// Publishes the scans. Has effect only in the creator, while it is acquiring.
  void NumSpectra(int count);

  int NumStatusLog() const { return detail::Observe(Seen().numStatusLog); }
  void NumStatusLog(int value) { detail::Publish(Target().numStatusLog, value); }
  int NumErrorLog() const { return detail::Observe(Seen().numErrorLog); }
  void NumErrorLog(int value) { detail::Publish(Target().numErrorLog, value); }
  int NumTuneData() const { return detail::Observe(Seen().numTuneData); }
  void NumTuneData(int value) { detail::Publish(Target().numTuneData, value); }
  int NumTrailerScanEvents() const { return detail::Observe(Seen().numTrailerScanEvents); }
  void NumTrailerScanEvents(int value) { detail::Publish(Target().numTrailerScanEvents, value); }
  int NumTrailerExtra() const { return detail::Observe(Seen().numTrailerExtra); }
  void NumTrailerExtra(int value) { detail::Publish(Target().numTrailerExtra, value); }

  std::int64_t PacketPos() const { return detail::Observe(Seen().packetPos); }
  void PacketPos(std::int64_t value) { detail::Publish(Target().packetPos, value); }
  std::int64_t SpectrumPos() const { return detail::Observe(Seen().spectrumPos); }
  void SpectrumPos(std::int64_t value) { detail::Publish(Target().spectrumPos, value); }
  std::int64_t StatusLogPos() const { return detail::Observe(Seen().statusLogPos); }
  void StatusLogPos(std::int64_t value) { detail::Publish(Target().statusLogPos, value); }
  std::int64_t ErrorLogPos() const { return detail::Observe(Seen().errorLogPos); }
  void ErrorLogPos(std::int64_t value) { detail::Publish(Target().errorLogPos, value); }
  std::int64_t TrailerScanEventsPos() const { return detail::Observe(Seen().trailerScanEventsPos); }
  void TrailerScanEventsPos(std::int64_t value) {
    detail::Publish(Target().trailerScanEventsPos, value);
  }
  std::int64_t TrailerExtraPos() const { return detail::Observe(Seen().trailerExtraPos); }
  void TrailerExtraPos(std::int64_t value) { detail::Publish(Target().trailerExtraPos, value); }
  std::int64_t RunHeaderPos() const { return detail::Observe(Seen().runHeaderPos); }
  void RunHeaderPos(std::int64_t value) { detail::Publish(Target().runHeaderPos, value); }

  double MassResolution() const { return detail::Observe(Seen().massResolution); }
  void MassResolution(double value) { detail::Publish(Target().massResolution, value); }
  double ExpectedRunTime() const { return detail::Observe(Seen().expectedRunTime); }
  void ExpectedRunTime(double value) { detail::Publish(Target().expectedRunTime, value); }
  int ToleranceUnit() const { return detail::Observe(Seen().toleranceUnit); }
  void ToleranceUnit(int value) { detail::Publish(Target().toleranceUnit, value); }
  int FilterMassPrecision() const { return detail::Observe(Seen().filterMassPrecision); }
  void FilterMassPrecision(int value) { detail::Publish(Target().filterMassPrecision, value); }

  // The getters from here on need no refresh.

  int InAcquisition() const { return detail::Observe(Shared().inAcquisition); }
  void InAcquisition(int value) { detail::Publish(Target().inAcquisition, value); }
  VirtualDeviceType DeviceType() const { return detail::Observe(Shared().deviceType); }
  void DeviceType(VirtualDeviceType value) { detail::Publish(Target().deviceType, value); }
  int DeviceIndex() const { return detail::Observe(Shared().deviceIndex); }
  void DeviceIndex(int value) { detail::Publish(Target().deviceIndex, value); }
  std::int64_t DeviceFileOffset() const { return detail::Observe(Shared().deviceFileOffset); }
  void DeviceFileOffset(std::int64_t value) { detail::Publish(Target().deviceFileOffset, value); }
  int InstrumentType() const { return detail::Observe(Shared().instrumentType); }
  void InstrumentType(int value) { detail::Publish(Target().instrumentType, value); }

  /// Cut to 39 and 63 units.
  CString Comment1() const { return GetText(Shared().comment1); }
  void Comment1(const CString& text) { SetText(Target().comment1, text); }
  CString Comment2() const { return GetText(Shared().comment2); }
  void Comment2(const CString& text) { SetText(Target().comment2, text); }

  /// The files that hold the streams during acquisition; cut to 259 units.
  CString ScanEventsFilename() const { return GetText(Shared().scanEventsFilename); }
  void ScanEventsFilename(const CString& text) { SetText(Target().scanEventsFilename, text); }
  CString TuneDataFilename() const { return GetText(Shared().tuneDataFilename); }
  void TuneDataFilename(const CString& text) { SetText(Target().tuneDataFilename, text); }
  CString DataPktFilename() const { return GetText(Shared().dataPktFilename); }
  void DataPktFilename(const CString& text) { SetText(Target().dataPktFilename, text); }
  CString SpectFilename() const { return GetText(Shared().spectFilename); }
  void SpectFilename(const CString& text) { SetText(Target().spectFilename, text); }
  CString StatusLogFilename() const { return GetText(Shared().statusLogFilename); }
  void StatusLogFilename(const CString& text) { SetText(Target().statusLogFilename, text); }
  CString ErrorLogFilename() const { return GetText(Shared().errorLogFilename); }
  void ErrorLogFilename(const CString& text) { SetText(Target().errorLogFilename, text); }
  CString InstIDFilename() const { return GetText(Shared().instIDFilename); }
  void InstIDFilename(const CString& text) { SetText(Target().instIDFilename, text); }
  CString InstScanEventsFilename() const { return GetText(Shared().instScanEventsFilename); }
  void InstScanEventsFilename(const CString& text) {
    SetText(Target().instScanEventsFilename, text);
  }
  CString TrailerScanEventsFilename() const { return GetText(Shared().trailerScanEventsFilename); }
  void TrailerScanEventsFilename(const CString& text) {
    SetText(Target().trailerScanEventsFilename, text);
  }
  CString TrailerHeaderFilename() const { return GetText(Shared().trailerHeaderFilename); }
  void TrailerHeaderFilename(const CString& text) { SetText(Target().trailerHeaderFilename, text); }
  CString TrailerExtraFilename() const { return GetText(Shared().trailerExtraFilename); }
  void TrailerExtraFilename(const CString& text) { SetText(Target().trailerExtraFilename, text); }
  CString StatusLogHeaderFilename() const { return GetText(Shared().statusLogHeaderFilename); }
  void StatusLogHeaderFilename(const CString& text) {
    SetText(Target().statusLogHeaderFilename, text);
  }
  CString TuneDataHeaderFilename() const { return GetText(Shared().tuneDataHeaderFilename); }
  void TuneDataHeaderFilename(const CString& text) {
    SetText(Target().tuneDataHeaderFilename, text);
  }

 private:
  void Transfer(Archive& ar) override;
};

}  // namespace Vexmoor
