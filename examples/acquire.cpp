// An instrument program: acquires an LC-MS run into a raw file, with a UV detector beside the mass
// spectrometer. The instruments are make-believe, and six minutes pass in four seconds.
//
//     acquire FILE CAFFEINE [LEVEL]
//
// The sample has CAFFEINE mg/L of caffeine. With a LEVEL it is a standard, and is acquired at once.
#include <vexmoor/vexmoor.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

using namespace Vexmoor;

namespace {

constexpr int kCycles = 240;
constexpr double kRunTime = 6;  // minutes
// 6 / 240 = 0.025 minutes, or 1.5 seconds of the run.
constexpr double kCycleTime = kRunTime / kCycles;
// 240 pauses of 16 ms make 3.84 seconds.
constexpr std::chrono::milliseconds kPause{16};
constexpr double kLowMass = 100;
constexpr double kHighMass = 400;

// The sample.

struct Compound {
  double mass;
  double retentionTime;
  double height;
  std::array<double, 2> fragments;

  double IntensityAt(double time) const {
    // The height is reached at the retention time. At 0.16 minutes to either side the intensity is
    // down to 37 percent of it.
    return height * std::exp(-std::pow((time - retentionTime) / 0.16, 2));
  }
};

using Sample = std::array<Compound, 4>;

Sample Inject(double caffeine) {
  // The error is at most 1 percent and depends on the amount alone, so the same amount gives the
  // same run again. For 10 mg/L it makes 9.95, and a caffeine peak of about 4.97e6.
  const double injected = caffeine * (1 + 0.01 * std::sin(caffeine));  // no syringe is perfect
  return {{
      {152.0706, 1.1, 5.5e6, {110.0600, 134.0600}},           // paracetamol
      {195.0877, 2.3, 5e5 * injected, {110.0713, 138.0662}},  // caffeine
      {237.1022, 3.7, 4.0e6, {179.0730, 194.0964}},           // carbamazepine
      {285.0789, 4.9, 7.0e6, {154.0418, 193.0886}},           // diazepam
  }};
}

std::vector<_kv_data_peak> SurveySpectrum(const Sample& sample, double time) {
  // These two peaks are in every survey spectrum, so it is not empty even when no compound elutes.
  // WriteScan relies on that.
  std::vector<_kv_data_peak> points = {{.intensity = 2.0e5, .mass = 149.0233},  // background
                                       {.intensity = 1.2e5, .mass = 391.2843}};
  for (const Compound& compound : sample) {
    const double intensity = compound.IntensityAt(time);
    // A compound below the limit leaves out its isotope and sodium peaks as well. Paracetamol,
    // with a height of 5.5e6, shows for about 0.4 minutes on either side of its retention time.
    if (intensity < 1e4) continue;
    points.push_back({.intensity = intensity, .mass = compound.mass});
    points.push_back({.intensity = 0.11 * intensity, .mass = compound.mass + 1.0034});   // isotope
    points.push_back({.intensity = 0.25 * intensity, .mass = compound.mass + 21.9819});  // sodium
  }
  // The background at 391.2843 was put in before the compounds, so the points are not in order of
  // mass until here.
  std::ranges::sort(points, {}, &_kv_data_peak::mass);
  return points;
}

std::vector<_kv_data_peak> FragmentSpectrum(const Compound& compound, double time) {
  const double intensity = compound.IntensityAt(time);
  // These need no sorting: the fragments of each compound in the sample are listed by ascending
  // mass, and all are lighter than the compound.
  return {{.intensity = 0.15 * intensity, .mass = compound.fragments[0]},
          {.intensity = 0.40 * intensity, .mass = compound.fragments[1]},
          {.intensity = 0.05 * intensity, .mass = compound.mass}};
}

// The mass spectrometer.

/// A survey scan, or with a precursor the scan of its fragments.
CScanEvent EventFor(double precursor = 0) {
  CScanEvent event;
  event.IsValid(1);
  event.MassAnalyzer(SFMassAnalyzer::FTMS);
  event.Polarity(SFPolarity::Positive);
  event.DataType(SFScanData::Centroid);
  event.IonizationMode(SFIonizationMode::ESI);
  event.ScanType(SFScanType::Full);
  event.MSOrder(precursor > 0 ? SFMSOrder::MS2 : SFMSOrder::MS1);
  event.DepDataFlag(precursor > 0 ? SFDep::On : SFDep::Off);
  event.NumMassRanges(1);
  event.Range(0).LowMass(kLowMass);
  event.Range(0).HighMass(kHighMass);
  if (precursor > 0) {
    event.NumReactions(1);
    event.Reaction(0).PrecursorMass(precursor);
    event.Reaction(0).CollisionEnergy(35);
  }
  return event;
}

/// The instrument describes its own status and trailer records, before the first of them.
bool Introduce(CVirtualMS& ms) {
  CInstID id;
  id.IsValid(1);
  id.InstName(u"Make-believe MS");

  CGenericDataHeader status;
  // The two Floats are the layout of the readbacks that WriteCycle logs, and must keep their order
  // and type.
  status.NumFields(2);
  status.ItemData(0, u"Spray voltage (kV):", eGenericDataTypes::Float, 2);
  status.ItemData(1, u"Capillary temperature (C):", eGenericDataTypes::Float, 1);

  CGenericDataHeader trailer;
  trailer.NumFields(1);
  // The one Double matches the injection time that WriteScan passes as raw bytes.
  trailer.ItemData(0, u"Ion injection time (ms):", eGenericDataTypes::Double, 2);

  return ms.WriteInstIDData(&id) && ms.WriteStatusLogHeader(&status) &&
         ms.WriteTrailerHeader(&trailer) && ms.WriteInstExpectedRunTime(kRunTime);
}

bool WriteScan(CVirtualMS& ms, double time, const CScanEvent& event,
               const std::vector<_kv_data_peak>& points) {
  // The maximum needs at least one point, so `points` must not be empty.
  const _kv_data_peak basePeak = std::ranges::max(points, {}, &_kv_data_peak::intensity);
  _kv_scan_index index{.ScanTypeIndex = kNoScanTypeIndex,
                       .PacketType = MakePacketType(PacketFormat::HighResCentroid),
                       .StartTime = time,
                       .BasePeakIntensity = basePeak.intensity,
                       .BasePeakMass = basePeak.mass,
                       .LowMass = kLowMass,
                       .HighMass = kHighMass};
  for (const _kv_data_peak& point : points) index.TIC += point.intensity;
  // The stronger the signal, the shorter the time, with 50 ms at most. The background alone has a
  // TIC of 3.2e5, which would give 62.5 and is cut to 50, while a TIC of 1e6 gives 20.
  const double injectionTime = std::min(50.0, 2e7 / index.TIC);

  // The number is one past the scans that have an index, so survey and fragment scans are numbered
  // in one sequence as they are written.
  ms.InitializeScanIndex(ms.NumScanIndexes() + 1, index.PacketType);
  // A step that fails stops the chain before the scan index, so readers do not see a scan without
  // its packets or trailer.
  return ms.WriteInstData(points.data(), static_cast<int>(points.size())) &&
         ms.WriteTrailerExtraData(BytesOf(injectionTime)) &&
         ms.WriteInstScanIndex(&index, &event);  // readers see the scan from here on
}

/// A survey scan, the fragments of whatever stands out in it, and the readbacks.
bool WriteCycle(CVirtualMS& ms, const Sample& sample, double time) {
  if (!WriteScan(ms, time, EventFor(), SurveySpectrum(sample, time))) return false;
  // All fragment scans of a cycle share this time, half a cycle or 0.0125 minutes after the survey
  // scan.
  const double later = time + kCycleTime / 2;
  for (const Compound& compound : sample) {
    // The choice rests on the intensity in the survey scan, while the fragments are computed for
    // the later time. Caffeine at 1 mg/L peaks at about 5e5 and so gets no fragment scans.
    if (compound.IntensityAt(time) < 1e6) continue;
    if (!WriteScan(ms, later, EventFor(compound.mass), FragmentSpectrum(compound, later))) {
      return false;
    }
  }
  const auto minutes = static_cast<float>(time);
  // The element type is deduced, and both values must be float for the bytes to fit the status
  // header.
  const std::array readbacks = {3.5F + 0.02F * std::sin(9 * minutes), 275 + 0.1F * minutes};
  return ms.WriteStatusLog(minutes, BytesOf(readbacks));
}

// The UV detector: one channel, evenly sampled.

bool Introduce(CVirtualUV& uv) {
  CInstID id;
  id.IsValid(1);
  id.InstName(u"Make-believe UV");
  id.SetAbsorbanceUnits(enumAbsorbanceUnits::MilliAU);
  return uv.WriteInstIDData(&id);
}

bool WriteReading(CVirtualUV& uv, const Sample& sample, double time) {
  double absorbance = 0;
  // An intensity of 1e5 counts as one milli-absorbance unit, so a compound at 5e6 adds 50.
  for (const Compound& compound : sample) absorbance += compound.IntensityAt(time) / 1e5;
  // The frequency is in readings per second, 1 / (60 * 0.025) = 0.67. It holds because main writes
  // exactly one reading per cycle at even times.
  const _kv_uv_scan_index index{.PacketType = MakePacketType(PacketFormat::UVChannel),
                                .NumberOfChannels = 1,
                                .UniformTime = 1,
                                .Frequency = 1 / (60 * kCycleTime),
                                .StartTime = time,
                                .ShortWavelength = 254,
                                .LongWavelength = 254,
                                .TIC = absorbance};
  return uv.WriteInstData(&absorbance, sizeof absorbance, index.PacketType, 1, 1) &&
         uv.WriteInstScanIndex(&index);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: acquire FILE CAFFEINE [LEVEL]\n";
    return 2;
  }
  const Sample sample = Inject(ParseDouble(CString::FromUtf8(argv[2])).value);
  const bool isStandard = argc == 4;

  CRawfile raw(CString::FromUtf8(argv[1]), /*writable=*/1);
  raw.SeqRow().SampleName(u"Four drugs in water");
  raw.SeqRow().SampleType(isStandard ? eSampleType::StdBracket : eSampleType::Unknown);
  if (isStandard) raw.SeqRow().CalLevel(CString::FromUtf8(argv[3]));
  // The sample's row is filled in before this first save, and the devices are opened on the file
  // only after it.
  if (raw.IsError() || !raw.SaveToDisk(/*partial=*/1)) {
    std::cerr << raw.GetErrorMessage() << '\n';
    return 1;
  }

  CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
  CVirtualUV uv(raw.FileName(), VirtualDeviceType::UV, CVirtualUV::kNewController, 1);
  // The first failure anywhere clears this flag and ends the loop, but the run is still sealed
  // below.
  bool written = Introduce(ms) && Introduce(uv);
  for (int cycle = 1; written && cycle <= kCycles; ++cycle) {
    // Cycles count from 1, so the times go from 0.025 to 6 minutes.
    const double time = cycle * kCycleTime;
    written = WriteCycle(ms, sample, time) && WriteReading(uv, sample, time);
    // Only an unknown sample is acquired at the pace of the pauses.
    if (!isStandard) std::this_thread::sleep_for(kPause);
  }
  if (!written) std::cerr << "The run was cut short: a device could not write.\n";

  // Whatever was acquired is worth sealing.
  const bool sealed = raw.SaveToDisk(/*partial=*/0);
  if (!sealed) std::cerr << raw.GetErrorMessage() << '\n';
  // Success needs both a complete run and a sealed file. A run that was cut short returns 1 even
  // when it could be sealed.
  return written && sealed ? 0 : 1;
}
