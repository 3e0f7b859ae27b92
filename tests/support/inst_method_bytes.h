// Instrument methods and tune methods, built by hand as each revision stored them. Unless a comment
// says otherwise, a field that is not given holds what a new record holds.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "support/bytes.h"
#include "support/scan_events.h"

namespace Vexmoor::test {

/// Flat files have the short blocks of their revision; streams always have the long ones.
enum class MethodForm { Flat, Stream };

struct StoredMethodEvent {
  int polarity = 1;
  int scanMode = 0;
  int scanType = 0;
  int dependent = 0;
  int useSourceCid = 0;
  int turboScan = 0;
  int dependentMode = 0;
  int largest = 1;
  /// Stored in flat files from revision 13.
  int usePreviousList = 0;
  std::vector<ReactionFields> reactions{};
  std::vector<RangeFields> ranges{{50.0, 2000.0}};
};

struct StoredSegment {
  double minutes = 10.0;
  /// Not a new segment's, which depends on the settings.
  std::u16string_view tuneMethod = u"C:\\methods\\AutoTune.tun";
  std::vector<StoredMethodEvent> events = std::vector<StoredMethodEvent>(1);
};

struct StoredMethod {
  std::array<int, 4> extDetInUse{};
  /// Of the LC, the autosampler and the detector; stored in flat files from revision 8.
  std::array<int, 3> controls{};
  std::u16string_view lcDescription{};
  std::u16string_view autosampler{};
  /// Stored in flat files from revision 11.
  int collectFractions = 0;
  double runTime = 10.0;
  /// Stored in flat files from revision 9.
  double isolationWidth = 2.0;
  std::vector<double> rejects{};
  std::vector<double> precursors{};
  std::vector<StoredSegment> segments = std::vector<StoredSegment>(1);
  /// One audit entry for each.
  std::vector<std::u16string_view> auditComments{};
};

Bytes MethodEventBytes(WORD revision, const StoredMethodEvent& event = {},
                       MethodForm form = MethodForm::Flat);
Bytes SegmentBytes(WORD revision, const StoredSegment& segment = {},
                   MethodForm form = MethodForm::Flat);
Bytes MSMethodBytes(WORD revision, const StoredMethod& method = {},
                    MethodForm form = MethodForm::Flat);

/// Entries without time or user, in which the value 7 says what changed.
Bytes AuditTrailBytes(WORD revision, const std::vector<std::u16string_view>& comments,
                      MethodForm form = MethodForm::Flat);

/// A whole method, with its header, as an old raw file embeds it.
Bytes FlatMethodBytes(WORD revision, const StoredMethod& method = {});
/// The stream "Data" of a compound method.
Bytes MethodDataBytes(WORD revision, const StoredMethod& method = {});

/// The fields that are not named here hold their own offset in the block, so `CapVoltage` is 48
/// and `FullUScans` 156. Calibration line n, from 0, has the slope n and the intercept n + 0.5.
struct StoredTuneData {
  double sheathGasFlow = 32.0;
  double tubeAdjust = 104.0;
  double dataType = 0.0;
  int source = 1;
  int polarity = 1;
  /// These two are stored from revision 3.
  int injWaveformFlag = 1;
  int agcOn = 0;
  /// Voltage n is 100 + n.
  int voltages = 20;
};
Bytes TuneDataBytes(WORD revision, const StoredTuneData& data = {});

/// What follows the header of a tune method: the data, dialogs with something in every text and
/// list, and the audit entry "tuned".
Bytes TuneMethodContent(WORD revision, const StoredTuneData& data = {});

}  // namespace Vexmoor::test
