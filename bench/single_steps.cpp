// Steps that have no yardstick: decoding each family of packets, averaging, parsing.
#include <cmath>
#include <random>

#include "harness.h"
#include "runs.h"

namespace Vexmoor::bench {
namespace {

// Decode expects exactly kScans scans of kPoints points, so whatever makes a run for it must use
// both constants.
constexpr int kScans = 200;
constexpr int kPoints = 2'000;
constexpr double kFirstMass = 200;
constexpr double kMassStep = 0.25;

// An FT profile's mass is this over the square of its frequency.
constexpr double kFrequencyToMass = 5e13;
// The mass here is 5e13 / 2.5e11 = 200, which is kFirstMass again.
constexpr double kFirstFrequency = 5e5;

/// Peaks of a few points' width on evenly spaced masses, or frequencies, with nothing between them.
CRawScan Profile(int seed, int count, bool inFrequency) {
  constexpr int kPeakSpacing = 25;
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(seed));
  PointArray points(static_cast<std::size_t>(count));
  double height = 0;
  for (int i = 0; _kv_data_peak & point : points) {
    // A new height, from 1000 to 60999, is drawn at the first of every 25 points and holds for the
    // whole peak.
    if (i % kPeakSpacing == 0) height = 1000 + static_cast<double>(random() % 60'000);
    // The peak is centred on the 13th of its 25 points. A height of 10000 gives 10001 there, 3679
    // three points away, and 1 at the edges, so no intensity is 0.
    point.intensity =
        1 + std::floor(height * std::exp(-std::pow((i % kPeakSpacing - 12) / 3.0, 2)));
    point.mass = kFirstMass + kMassStep * i;
    if (inFrequency) {
      // The frequency falls by 1 from point to point, so the masses ascend. `count` must stay
      // below 500000, where the frequency would reach 0; 200000 points end near mass 555.6.
      point.extra.Frequency(kFirstFrequency - i);
      point.mass = kFrequencyToMass / std::pow(kFirstFrequency - i, 2);
    }
    ++i;
  }
  CRawScan scan(1, nullptr);
  // The range is read from the points before they are moved away, and needs at least one of them.
  scan.SetSegmentMassRange(points[0].mass, points[points.size() - 1].mass, 0);
  scan.SetReadings(std::move(points), 0);
  return scan;
}

/// The segmented formats are not packed by the library, so this does as an instrument would.
void AppendSegment(Acquisition& run, const ScanRecords& records, const CRawScan& scan) {
  const int type = records.index.PacketType;
  const bool withMasses = FormatOf(type) == PacketFormat::FloatCentroid;
  std::vector<float> values;
  for (const _kv_data_peak& point : scan.Readings(0)) {
    // Centroids are stored as pairs of mass and intensity. A profile has intensities only, and its
    // masses are given by the first mass and the step in the segment below.
    if (withMasses) values.push_back(static_cast<float>(point.mass));
    values.push_back(static_cast<float>(point.intensity));
  }
  // For 2000 points the last mass is 200 + 0.25 * 1999 = 699.75. Centroids get a margin of 0.1
  // above it.
  const auto high = static_cast<float>(scan.Readings(0).back().mass + (withMasses ? 0.1 : 0));
  const profindex segment = {.lowMass = kFirstMass, .highMass = high, .massTick = kMassStep};
  const profindex closing = {};
  const int indexType = MakePacketType(PacketFormat::ProfileIndex);

  CVirtualMS& ms = run.Device();
  ms.InitializeScanIndex(records.index.ScanNumber, type);
  // The values go first, then the index of their segment, then an index of zeros. A failure stops
  // the chain, and the scan is not published.
  Require(ms.WriteInstData(values.data(), static_cast<int>(values.size() * sizeof(float)), type) &&
              ms.WriteInstData(&segment, sizeof segment, indexType) &&
              ms.WriteInstData(&closing, sizeof closing, indexType),
          "A segment was not written.");
  // The packets are written already, so only the records are left. Publish also counts the scan,
  // as Append does.
  run.Publish(records);
}

std::unique_ptr<CRawfile> RunOf(PacketFormat format, int scans, int points) {
  const bool isFTProfile = format == PacketFormat::FTProfile;
  // Every call uses this same file name, and the file is removed again before the function returns
  // its reader.
  Acquisition run("format");
  for (int scan = 1; scan <= scans; ++scan) {
    ScanRecords records(scan, kScans);
    records.index.PacketType = MakePacketType(format);
    // The trailer tells how many points a compressed profile expands to. It is filled in for the
    // other formats too.
    records.trailer.points = points;
    records.event.NumMassCalibrators(isFTProfile ? 5 : 2);
    // For FT profiles this is the constant by which Profile turned frequencies into masses. The
    // two have to agree, or the event would not describe its points.
    records.event.MassCalibrator(isFTProfile ? 3 : 1) = isFTProfile ? kFrequencyToMass : 1;
    // Only Spectrum makes labels, so FT centroids come from there. Frequencies are set for FT
    // profiles alone.
    const CRawScan spectrum = format == PacketFormat::FTCentroid
                                  ? Spectrum(scan, points)
                                  : Profile(scan, points, isFTProfile);
    // Formats laid out in segments have to be written value by value, and the library packs the
    // others from the spectrum.
    if (TraitsOf(records.index.PacketType).layout == PacketLayout::Segments) {
      AppendSegment(run, records, spectrum);
    } else {
      run.Append(records, spectrum);
    }
  }
  run.Seal();
  auto raw = Open(run.FileName());
  std::filesystem::remove(run.FileName().ToPath());
  return raw;
}

void Decode(Case& measured, CRawfile& raw) {
  const auto readAll = [&] {
    double points = 0;
    for (int scan = 1; scan <= kScans; ++scan) {
      // The temporary pointer frees the scan at the end of the statement, so the scans are not
      // held together in memory.
      points += std::unique_ptr<CRawScan>(raw.GetScan(scan))->GetNumReadings(0);
    }
    return points;
  };
  // One pass outside the timing checks that all 200 * 2000 = 400000 points come back. The sum is a
  // whole number that a double holds exactly, so it can be compared with ==.
  Require(readAll() == kScans * kPoints, "Points were lost.");
  measured.Alone([&] { return Timed(readAll); }, kScans * kPoints, "point");
}

// Writes its own run, because these spectra belong to a PDA detector and Acquisition has a mass
// spectrometer only.
void DecodeWavelengthProfiles(Case& measured) {
  const int type = MakePacketType(PacketFormat::WavelengthProfile);
  const std::vector<std::int32_t> readings(kPoints, 1000);
  const asrprofindex segment = {.timeWavelnStart = 200,
                                .timeWavelnEnd = 200 + kMassStep * (kPoints - 1),
                                .timeWavelnStep = kMassStep,
                                .auScale = 1,
                                .numberPackets = kPoints};
  CRawfile run(CString::FromPath(DataPath("spectra.raw")), 1);
  CVirtualUV pda(run.FileName(), VirtualDeviceType::PDA, CVirtualUV::kNewController, 1);
  for (int scan = 1; scan <= kScans; ++scan) {
    const _kv_uv_scan_index index = {.PacketType = type, .StartTime = scan / 300.0};
    // As with the mass spectra, the readings and the index that describes them precede the scan
    // index.
    Require(pda.WriteInstData(readings.data(), kPoints * sizeof(std::int32_t), type, 1, 1) &&
                pda.WriteInstData(&segment, sizeof segment,
                                  MakePacketType(PacketFormat::WavelengthProfileIndex), 1, 1) &&
                pda.WriteInstScanIndex(&index),
            "A spectrum was not written.");
  }
  Require(run.SaveToDisk(0), "A run was not sealed.");
  // The reader is a temporary that lives until Decode has returned.
  Decode(measured, *Open(run.FileName()));
}

void AverageFTProfiles(Case& measured) {
  constexpr int kAveraged = 20;
  const auto raw = RunOf(PacketFormat::FTProfile, kAveraged, 200'000);
  std::vector<std::unique_ptr<CRawScan>> owned;
  std::vector<const CRawScan*> scans;
  for (int scan = 1; scan <= kAveraged; ++scan) {
    // The averager takes plain pointers, while `owned` keeps the scans alive. When that vector
    // grows it moves its pointers but not the scans, so the addresses collected here stay valid.
    scans.push_back(owned.emplace_back(raw->GetScan(scan)).get());
  }
  measured.Alone([&] {
    // Each measurement fills a fresh average. Reading the scans and checking the result are
    // outside the timed part.
    CRawScan average;
    const Outcome outcome = Timed(
        [&] { return FTMS::FTSpectrumAverager().GetAverage(scans.data(), kAveraged, &average); });
    Require(average.GetNrOfLabelPeaks() > 0, "The average has no peaks.");
    return outcome;
  });
}

void ParseFilters(Case& measured) {
  const std::array<CString, 4> texts = {
      u"ms2", u"FTMS + p ESI Full ms [200.00-2000.00]",
      u"FTMS + c NSI d Full ms2 445.1200@hcd35.00 [110.0000-1350.0000]",
      u"ITMS - c ESI d Full ms3 609.30@cid35.00 397.20@cid30.00 [100.00-300.00, 350.00-410.00]"};
  const auto parseAll = [&] {
    // The masses are counted so that the parsed filters are used for something.
    int masses = 0;
    for (const CString& text : texts) masses += FilterFrom(text).NumMasses();
    return masses;
  };
  measured.Alone([&] { return Timed(parseAll); }, texts.size(), "filter");
}

}  // namespace

void AddSingleSteps() {
  const std::initializer_list<std::pair<std::string, PacketFormat>> formats = {
      {"low_res_centroids", PacketFormat::LowResCentroid},
      {"high_res_centroids", PacketFormat::HighResCentroid},
      {"calibrated_centroids", PacketFormat::CompactCentroid},
      {"compressed_profile", PacketFormat::HighResCompressedProfile},
      {"segmented_profile", PacketFormat::FloatProfile},
      {"segmented_centroids", PacketFormat::FloatCentroid},
      {"kr_centroids", PacketFormat::KRCentroid},
      {"kr_profile", PacketFormat::KRProfile},
      {"ft_centroids", PacketFormat::FTCentroid},
      {"ft_profile", PacketFormat::FTProfile}};
  for (const auto& named : formats) {
    // The run is written when the case runs, not when it is added. The format is captured by value
    // because the list ends with this function.
    AddCase("decode_" + named.first, 50, [format = named.second](Case& measured) {
      Decode(measured, *RunOf(format, kScans, kPoints));
    });
  }
  AddCase("decode_wavelength_profile", 50, DecodeWavelengthProfiles);
  AddCase("average_ft_profiles", 10, AverageFTProfiles);
  AddCase("parse_filter", 1000, ParseFilters);
}

}  // namespace Vexmoor::bench
