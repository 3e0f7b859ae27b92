/*
 * Builds small MS runs through the public writing interface and checks them again without any
 * stored copy of what was written. The constructor of `RunScan` works a whole scan out from its
 * number, packet type and point count, so `WriteScan` can send it to the device and `HasScan` can
 * later compare the device with a freshly made twin. The layout of the packet type decides whether
 * points are packed here as segments, passed inside a `CRawScan` or given as plain readings.
 * `WriteHeaders` comes before the scans, whose trailer and status records must fit the fields it
 * declares.
 */
#include "support/runs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "support/bytes.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

// `RunScan` spaces points by this step and `WriteIndexRecord` stores it. Segment types other than
// 17 and 24 keep no masses in their data, so both uses have to agree.
constexpr double kMassStep = 0.25;
// Shared by the points and the calibrator of type 21, so that a frequency of 9990 stands for the
// mass 100.1001 in both.
constexpr double kFrequencyToMass = 1e6;

bool HasIndexRecords(int type) { return TraitsOf(type).layout == PacketLayout::Segments; }

CScanEvent EventOf(int number, int type, const std::vector<_kv_data_peak>& points) {
  CScanEvent event;
  event.IsValid(1);
  event.Polarity(SFPolarity::Positive);
  event.ScanType(SFScanType::Full);
  event.DataType(IsProfileScan(type) ? SFScanData::Profile : SFScanData::Centroid);
  event.MSOrder(number % 3 == 1 ? SFMSOrder::MS1 : SFMSOrder::MS2);
  if (event.MSOrder() == SFMSOrder::MS2) {
    event.NumReactions(1);
    event.Reaction(0).PrecursorMass(number % 3 == 2 ? 300 : 400);
    // Scans 2 and 5 would otherwise have the same event; the width tells them apart in `HasScan`.
    event.Reaction(0).IsolationWidth(number);
  }

  // Type 6 stores no masses: each point is the middle of a range.
  event.NumMassRanges(type == 6 ? static_cast<int>(points.size()) : 1);
  for (int i = 0; i < event.NumMassRanges(); ++i) {
    const double middle = type == 6 ? points[static_cast<std::size_t>(i)].mass : 0;
    // Half of `kMassStep`, so neighbouring ranges meet: the point at 100.25 gives 100.125 to
    // 100.375, and the next range starts there.
    event.Range(i).LowMass(type == 6 ? middle - 0.125 : 100);
    event.Range(i).HighMass(type == 6 ? middle + 0.125 : 1000);
  }
  event.NumMassCalibrators(type == 21 ? 5 : 2);
  // For type 21 this makes the mass 1e6 divided by the frequency, the rule by which `RunScan`
  // computes its masses.
  event.MassCalibrator(type == 21 ? 2 : 1) = type == 21 ? kFrequencyToMass : 1;
  return event;
}

// The fields take 4 + 4 + 4 + 8 + 8 = 28 bytes, the size passed below. The first and last, both
// zero, are where `ProfIndexBytes` puts a position.
bool WriteIndexRecord(CVirtualMS& ms, double low, double high) {
  const Bytes record = Bytes()
                           .I32(0)
                           .F32(static_cast<float>(low))
                           .F32(static_cast<float>(high))
                           .F64(kMassStep)
                           .I64(0);
  return ms.WriteInstData(record.View().data(), 28, 3);
}

/// As an instrument hands them over: packed bytes, each segment followed by its index record.
bool WriteSegments(CVirtualMS& ms, const RunScan& scan) {
  const int type = scan.index.PacketType;
  // These two types store a mass with each intensity; the others rely on the step in the index
  // record.
  const bool pairs = type == 17 || type == 24;
  // Each segment needs at least one point, because its index record takes the range from the first
  // and the last. The loop must go by reference, since the last segment is recognised by its
  // address.
  for (const auto& segment : scan.segments) {
    Bytes block;
    if (!pairs && type != 16) block.U32(0);
    for (const _kv_data_peak& point : segment) {
      if (pairs) block.F32(static_cast<float>(point.mass));
      if (pairs || type == 16) {
        block.F32(static_cast<float>(point.intensity));
      } else {
        // The high bit marks a word that holds a point, so an intensity of 38 is stored as
        // 0x80000026.
        block.U32(0x8000'0000 | static_cast<std::uint32_t>(point.intensity));
      }
    }
    // Type 24 has one flag byte for each point of the scan, and they follow the last pair of all
    // segments, not each segment.
    if (type == 24 && &segment == &scan.segments.back()) block.Zeros(scan.Points().size());
    // `WriteIndexRecord` hands its records over with a 3 in this argument, so data of packet type
    // 3 goes in as 0.
    if (!ms.WriteInstData(block.View().data(), static_cast<int>(block.size()),
                          type == 3 ? 0 : type) ||
        !WriteIndexRecord(ms, segment.front().mass, segment.back().mass + (pairs ? 0.125 : 0))) {
      return false;
    }
  }
  // An index record with an empty range ends the list of segments.
  return WriteIndexRecord(ms, 0, 0);
}

bool WriteBlob(CVirtualMS& ms, const RunScan& scan) {
  const std::vector<_kv_data_peak> points = scan.Points();
  CRawScan whole(1, nullptr);
  // `SetReadings` gets a heap array of its own, which this function does not free afterwards.
  auto* copy = new _kv_data_peak[points.size()];
  std::ranges::copy(points, copy);
  whole.SetReadings(copy, static_cast<int>(points.size()), 0);
  whole.SetSegmentMassRange(scan.index.LowMass, scan.index.HighMass, 0);
  if (scan.index.PacketType >= 20) {
    std::vector<LabelPeak> labels;
    for (const _kv_data_peak& point : points) {
      labels.push_back({.mass = point.mass, .intensity = static_cast<float>(point.intensity)});
    }
    // `labels` ends with this block, before the scan is written, so this call must not leave the
    // scan pointing into it.
    whole.SetLabelPeaks(labels.data(), static_cast<int>(labels.size()));
  }
  return ms.WriteInstData(&whole, &scan.event);
}

// Each field is a 4-byte integer, so a record for this header is one `I32` for each label, in the
// same order.
CGenericDataHeader IntegerHeader(std::initializer_list<CString> labels) {
  CGenericDataHeader header;
  header.NumFields(static_cast<int>(labels.size()));
  int item = 0;
  for (const CString& label : labels) header.ItemData(item++, label, eGenericDataTypes::Long);
  return header;
}

}  // namespace

// Three scans make a cycle that starts with the survey scan: numbers 1 to 3 give cycle 1, and 4
// gives cycle 2.
RunScan::RunScan(int number, int packetType, int points)
    : index{.ScanTypeIndex = -1,
            .PacketType = packetType,
            .StartTime = number / 100.0,
            .LowMass = 100,
            .HighMass = 1000,
            .CycleNumber = (number + 2) / 3},
      segments(HasIndexRecords(packetType) ? 2 : 1) {
  for (int i = 0; i < points; ++i) {
    _kv_data_peak point;
    // Since 11 and 200 share no factor, the first 200 points of a scan all differ in intensity.
    // Scan 1 with 11 points runs from 38 to 148, so its TIC is 1023 and its base peak lies at
    // 102.75.
    point.intensity = 1 + (number * 37 + i * 11) % 200;
    point.mass = 100 + kMassStep * (i + 1);
    if (packetType == 21) {
      // Frequencies fall so that masses rise: 9990 gives 100.1001 and 9980 gives 100.2004. They
      // stay positive for up to 999 points.
      const double frequency = 9990 - 10 * i;
      point.extra.Frequency(frequency);
      point.mass = kFrequencyToMass / frequency;
    }
    index.TIC += point.intensity;
    if (point.intensity > index.BasePeakIntensity) {
      index.BasePeakIntensity = point.intensity;
      index.BasePeakMass = point.mass;
    }
    (i < points / 2 ? segments.front() : segments.back()).push_back(point);
  }
  // The points must be complete by now, because type 6 derives its mass ranges from them. With 11
  // points, two segments hold 5 and 6; a single segment is both front and back and takes all.
  event = EventOf(number, packetType, Points());
}

std::vector<_kv_data_peak> RunScan::Points() const {
  std::vector<_kv_data_peak> points;
  for (const auto& segment : segments) points.insert(points.end(), segment.begin(), segment.end());
  return points;
}

bool WriteHeaders(CVirtualMS& ms) {
  CInstID id;
  id.IsValid(1);
  id.InstName(u"Test trap");
  const CGenericDataHeader status = IntegerHeader({u"Vacuum:"});
  const CGenericDataHeader trailer = IntegerHeader({u"Scan:", u"Original Number of Packets"});
  const CGenericDataHeader tune = IntegerHeader({u"Lens:"});
  return ms.WriteInstIDData(&id) && ms.WriteStatusLogHeader(&status) &&
         ms.WriteTrailerHeader(&trailer) && ms.WriteTuneDataHeader(&tune) &&
         ms.WriteTuneData(Bytes().I32(-5));
}

bool WriteScan(CVirtualMS& ms, const RunScan& scan) {
  const int type = scan.index.PacketType;
  // Recovers the scan number from the start time. Rounding matters: 0.29 * 100 is slightly below
  // 29 in floating point, and a cast would give 28.
  const int number = static_cast<int>(std::lround(scan.index.StartTime * 100));
  const std::vector<_kv_data_peak> points = scan.Points();
  const auto count = static_cast<int>(points.size());
  // The index entry is opened first, then come packets and trailer, and the index record closes
  // the scan. A failed step stops those after it.
  ms.InitializeScanIndex(number, type);
  const bool packed = HasIndexRecords(type) ? WriteSegments(ms, scan)
                      : TraitsOf(type).layout == PacketLayout::Blob
                          ? WriteBlob(ms, scan)
                          : ms.WriteInstData(points.data(), count) != 0;
  return packed && ms.WriteTrailerExtraData(Bytes().I32(number).I32(count)) &&
         ms.WriteInstScanIndex(&scan.index, &scan.event);
}

// When `last` is below `first`, nothing is written and the result is true.
bool WriteScans(CVirtualMS& ms, int first, int last, int points) {
  for (int number = first; number <= last; ++number) {
    if (!WriteScan(ms, RunScan(number, 1, points)) ||
        !ms.WriteStatusLog(static_cast<float>(number) / 100, Bytes().I32(number)))
      return false;
  }
  return true;
}

bool WriteFiller(CVirtualMS& ms, int bytes) {
  if (bytes == 0) return true;
  const std::vector<std::byte> zeros(static_cast<std::size_t>(bytes));
  if (!ms.WriteInstDataPackets(zeros.data(), bytes, 1, 0)) return false;
  // Moves the start of the current data past the filler; otherwise the first scan would begin at
  // the filler bytes.
  ms.PeakDataPtr()->CurrentStartOfData(ms.PeakDataPtr()->NextStartOfData());
  return true;
}

// The checks do not stop the function, so a path comes back even after a failed write, while the
// test is marked as failed.
CString WriteRun(std::string_view name, int packetType, int scans, int filler) {
  CRawfile raw(WorldName(name), 1);
  CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
  EXPECT_TRUE(WriteHeaders(ms));
  EXPECT_TRUE(WriteFiller(ms, filler));
  for (int number = 1; number <= scans; ++number) {
    EXPECT_TRUE(WriteScan(ms, RunScan(number, packetType))) << "scan " << number;
    EXPECT_TRUE(ms.WriteStatusLog(static_cast<float>(number) / 100, Bytes().I32(number)));
  }
  ms.DumpErrorLog(3);
  EXPECT_TRUE(raw.SaveToDisk(0)) << raw.GetErrorMessage();
  return raw.FileName();
}

testing::AssertionResult HasScan(CVirtualMS& ms, int number, const RunScan& expected) {
  const auto differs = [&](const char* what) {
    return testing::AssertionFailure() << "scan " << number << " differs in its " << what;
  };
  const _kv_scan_index index = ms.GetScanIndex(number);
  if (index.ScanNumber != number || index.StartTime != expected.index.StartTime ||
      index.TIC != expected.index.TIC || index.PacketType != expected.index.PacketType) {
    return differs("index record");
  }
  const CScanEvent event = ms.GetScanEvent(index);
  if (event.Compare(expected.event) != 0 ||
      (event.NumReactions() > 0 &&
       event.Reaction(0).IsolationWidth() != expected.event.Reaction(0).IsolationWidth())) {
    return differs("event");
  }
  // The trailer holds the number that `WriteScan` recovered from the start time, so the same sum
  // gives the expected value.
  if (ms.TrailerExtraInteger(number, u"Scan:") != std::lround(index.StartTime * 100))
    return differs("trailer");

  const std::unique_ptr<CRawScan> scan(ms.GetScan(number));
  if (scan->GetNumSegments() != static_cast<int>(expected.segments.size()))
    return differs("segments");
  for (int s = 0; s < scan->GetNumSegments(); ++s) {
    // An FT profile is read with zeros around its peaks.
    std::vector<_kv_data_peak> points(scan->Readings(s).begin(), scan->Readings(s).end());
    // `RunScan` never makes an intensity below 1, so this removes only the added zeros and no
    // written point.
    if (index.PacketType == 21)
      std::erase_if(points, [](const auto& point) { return point.intensity == 0; });
    // Intensities are whole numbers and must match exactly. The mass tolerance is far below the
    // spacing of about 0.1, so neighbours cannot be mistaken for each other.
    const auto same = [](const _kv_data_peak& a, const _kv_data_peak& b) {
      return a.intensity == b.intensity && std::abs(a.mass - b.mass) < 1e-5;
    };
    if (!std::ranges::equal(points, expected.segments[static_cast<std::size_t>(s)], same)) {
      return differs("points") << " (" << points.size() << " in segment " << s << ")";
    }
  }
  return testing::AssertionSuccess();
}

// `points` must be the count given to `WriteScans`, since it changes the TIC as well as the peaks.
testing::AssertionResult HasScans(CVirtualMS* ms, int count, int points) {
  if (!ms) return testing::AssertionFailure() << "there is no MS device";
  if (ms->RunHeader().NumSpectra() != count || ms->NumScanIndexes() != count) {
    return testing::AssertionFailure() << "there are " << ms->RunHeader().NumSpectra() << " scans";
  }
  for (int number = 1; number <= count; ++number) {
    if (auto result = HasScan(*ms, number, RunScan(number, 1, points)); !result) return result;
  }
  return testing::AssertionSuccess();
}

}  // namespace Vexmoor::test
