/*
 * Makes synthetic runs and sums over what is read back from them. Spectra and scan records follow
 * from the scan number and the shape through seeded arithmetic, so equal shapes give equal scans.
 * An Acquisition holds the writable file and its mass spectrometer: its constructor writes the
 * trailer header, scans are then appended one by one, and Seal completes the file. SealedRun runs
 * through these steps once for a shape and remembers the file name for the rest of the process.
 */
#include "runs.h"

#include <algorithm>
#include <map>
#include <random>

#include "harness.h"

namespace Vexmoor::bench {
namespace {

constexpr double kLowMass = 200;
constexpr double kHighMass = 2000;
constexpr int kCompounds = 100;

using Random = std::minstd_rand;

double Between(double low, double high, Random& random) {
  // The generator yields 1 up to max(), so the result starts just above `low` and can reach
  // `high`.
  return low + (high - low) * static_cast<double>(random()) / Random::max();
}

std::vector<double> AscendingMasses(int count, Random& random) {
  // Either all the compounds are in a spectrum or none: 2000 centroids are 1900 random ones and
  // 100 compounds, while 50 are all random.
  const int compounds = count >= kCompounds ? kCompounds : 0;
  std::vector<double> masses;
  // Gaps of random width spare a sort.
  double sum = 0;
  std::exponential_distribution<float> gap;
  for (int i = compounds; i < count; ++i) masses.push_back(sum += gap(random));
  // One more gap follows the last mass. Without it the last mass would equal the sum, and would be
  // scaled to exactly kHighMass in every spectrum.
  sum += gap(random);
  for (double& mass : masses) mass = kLowMass + (kHighMass - kLowMass) * mass / sum;

  for (int i = 0; i < compounds; ++i) {
    // The shift is at most 6 ppm, or 0.006 at mass 1000. As the compounds keep a distance of 1
    // from both limits, they stay within the mass range.
    masses.push_back(CompoundMasses()[i] * (1 + Between(-6e-6, 6e-6, random)));
  }
  // The compounds come in no order, so they are sorted by themselves before the merge, which needs
  // both of its parts ascending. With no compounds the second part is empty and nothing moves.
  std::sort(masses.end() - compounds, masses.end());
  std::ranges::inplace_merge(masses, masses.end() - compounds);
  return masses;
}

}  // namespace

const std::vector<double>& CompoundMasses() {
  // The fixed seed gives the same compounds to all spectra, whatever their own seed. They are made
  // at the first call, and the reference stays valid afterwards.
  static const auto kMasses = [] {
    Random random(23456);
    std::vector<double> masses(kCompounds);
    for (double& mass : masses) mass = Between(kLowMass + 1, kHighMass - 1, random);
    return masses;
  }();
  return kMasses;
}

CRawScan Spectrum(int seed, int centroids) {
  // The masses, and then an intensity and a charge for each point, are drawn from this one
  // generator. Another draw in between, or another order, changes every value after it.
  Random random(static_cast<Random::result_type>(seed) * 7919 + 1);
  const std::vector<double> masses = AscendingMasses(centroids, random);
  PointArray points(masses.size());
  PlainArray<LabelPeak> labels(masses.size());
  for (std::size_t i = 0; i < masses.size(); ++i) {
    const auto intensity = static_cast<float>(Between(1e3, 1e7, random));
    points[i] = {.intensity = intensity, .mass = masses[i]};
    // A label has the index, mass and intensity of its point. The resolution falls as the mass
    // rises, from 120000 at mass 200 to 60000 at 400, and the charge is 0 to 3.
    labels[i] = {.mass = masses[i],
                 .intensity = intensity,
                 .resolution = static_cast<float>(2.4e7 / masses[i]),
                 .charge = static_cast<std::uint8_t>(random() % 4)};
  }
  CRawScan spectrum(1, nullptr);
  spectrum.SetSegmentMassRange(kLowMass, kHighMass, 0);
  spectrum.SetReadings(std::move(points), 0);
  spectrum.SetExtraScanInfo({std::move(labels), {}});
  return spectrum;
}

std::vector<std::byte> Packed(const CRawScan& spectrum) {
  const CFTCentPkt packed(&spectrum);
  // The bytes are copied, because the packet that holds them ends with this function.
  return {packed.Stored().begin(), packed.Stored().end()};
}

// Scans count from 1, so scans 1 to 5 are cycle 1 and scan 6 begins cycle 2.
ScanRecords::ScanRecords(int scan, int precursors)
    : index{.ScanTypeIndex = kNoScanTypeIndex,
            .ScanNumber = scan,
            .PacketType = kFTCentroid,
            .StartTime = scan / 300.0,
            .TIC = 1e9 + scan,
            .LowMass = kLowMass,
            .HighMass = kHighMass,
            .CycleNumber = (scan - 1) / kScansInCycle + 1} {
  trailer.readbacks.fill(static_cast<float>(scan));
  event.IsValid(1);
  event.MassAnalyzer(SFMassAnalyzer::FTMS);
  event.Polarity(SFPolarity::Positive);
  event.DataType(SFScanData::Centroid);
  event.IonizationMode(SFIonizationMode::ESI);
  event.ScanType(SFScanType::Full);
  event.MSOrder(IsSurvey(scan) ? SFMSOrder::MS1 : SFMSOrder::MS2);
  event.DepDataFlag(IsSurvey(scan) ? SFDep::Off : SFDep::On);
  event.NumMassRanges(1);
  event.Range(0).LowMass(kLowMass);
  event.Range(0).HighMass(kHighMass);
  if (IsSurvey(scan)) return;

  constexpr std::int64_t kScatter = 7919;  // a prime, so that every precursor gets its turn
  // Scan less cycle numbers the fragment scans without gaps: scans 2 to 5 give 1 to 4, and scan 7
  // gives 5. With 16000 precursors, scan 2 takes precursor 7919, at mass 300 + 1600 * 7919 / 16000
  // = 1091.9, and scan 3 takes 15838, at 1883.8. `precursors` must not be 0 here.
  const std::int64_t precursor = (scan - index.CycleNumber) * kScatter % precursors;
  event.NumReactions(1);
  event.Reaction(0).PrecursorMass(300 + 1600.0 * static_cast<double>(precursor) / precursors);
  event.Reaction(0).CollisionEnergy(35);
}

CFilter FilterFrom(const CString& text) {
  constexpr int kDecimals = 4;
  CVX_FilterStruct parsed;
  CFilter filter;
  Require(parsed.ParseFilterStructString(text, kDecimals) && parsed.ToCFilter(&filter),
          "A filter was refused.");
  return filter;
}

// The device is opened by the name of the raw file, so m_raw must stay declared before m_ms.
Acquisition::Acquisition(const std::string& name)
    : m_raw(CString::FromPath(DataPath(name + ".raw")), 1),
      m_ms(m_raw.FileName(), CVirtualMS::kNewController, 1) {
  CGenericDataHeader header;
  // The fields describe the bytes of Trailer in their order, one Long and then 49 Floats. A change
  // to that struct has to be made here too.
  header.NumFields(1 + static_cast<int>(Trailer().readbacks.size()));
  header.ItemData(0, u"Original Number of Packets", eGenericDataTypes::Long);
  for (int i = 1; i < header.NumFields(); ++i) {
    header.ItemData(i, Format(u"Readback %d:", i), eGenericDataTypes::Float, 2);
  }
  Require(m_ms.WriteTrailerHeader(&header), "A run could not be begun.");
}

Acquisition::~Acquisition() {
  if (m_isSealed) return;
  m_raw.AbortChanges();
  // With an error code the removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(FileName().ToPath(), ignored);
}

// Takes packets that are packed already, such as those from Packed, while the other overload hands
// over a spectrum and its event.
void Acquisition::Append(const ScanRecords& records, ByteView packets) {
  m_ms.InitializeScanIndex(records.index.ScanNumber, records.index.PacketType);
  Require(m_ms.WriteInstData(packets.data(), static_cast<int>(packets.size()),
                             records.index.PacketType),
          "Packets were not written.");
  Publish(records);
}

void Acquisition::Append(const ScanRecords& records, const CRawScan& spectrum) {
  m_ms.InitializeScanIndex(records.index.ScanNumber, records.index.PacketType);
  Require(m_ms.WriteInstData(&spectrum, &records.event), "A spectrum was not written.");
  Publish(records);
}

void Acquisition::Publish(const ScanRecords& records) {
  // The scan index goes last, since it is what makes the scan visible to readers. The trailer has
  // to be there by then.
  Require(m_ms.WriteTrailerExtraData(BytesOf(records.trailer)) &&
              m_ms.WriteInstScanIndex(&records.index, &records.event),
          "A scan was not published.");
  ++m_scans;
}

void Acquisition::Fill(RunShape shape) {
  // Goes on from the scans already published, so a second call with a larger shape adds only the
  // difference. The scan number is also the seed of the spectrum.
  while (m_scans < shape.scans) {
    Append(ScanRecords(m_scans + 1, shape.precursors), Spectrum(m_scans + 1, shape.centroids));
  }
}

void Acquisition::Seal() {
  // The flag is set before the check, so that the destructor still removes a run whose sealing
  // failed.
  m_isSealed = m_raw.SaveToDisk(0) != 0;
  Require(m_isSealed, "A run was not sealed.");
}

const CString& SealedRun(RunShape shape) {
  static std::map<std::string, CString> written;
  const std::string name =
      Format(u"run-%d-%d-%d", shape.scans, shape.centroids, shape.precursors).ToUtf8();
  if (!written.contains(name)) {
    Acquisition run(name);
    run.Fill(shape);
    run.Seal();
    // The name is entered only after sealing. Entries of a map stay in place as others are added,
    // so references returned earlier remain valid.
    written[name] = run.FileName();
  }
  return written[name];
}

std::unique_ptr<CRawfile> Open(const CString& name) {
  auto raw = std::make_unique<CRawfile>(name);
  Require(!raw->IsError(), "A run did not open.");
  return raw;
}

double SumOf(std::span<const _kv_data_peak> points, std::span<const LabelPeak> labels,
             std::size_t stride) {
  // Starting from the sizes makes the points that a stride passes over count as well. The stride
  // must be at least 1, or the loops would not end.
  auto sum = static_cast<double>(points.size() + labels.size());
  for (std::size_t i = 0; i < points.size(); i += stride) {
    sum += points[i].mass + points[i].intensity + points[i].extra.Frequency() + points[i].flags;
  }
  for (std::size_t i = 0; i < labels.size(); i += stride) {
    const LabelPeak label = labels[i];
    sum += label.mass + label.intensity + label.resolution + label.baseline + label.noise +
           label.charge + label.flags;
  }
  return sum;
}

double SumOfScan(CRawfile& raw, int scan, std::size_t stride) {
  // The spans passed on below point into this scan, which therefore has to live until the sum is
  // done.
  const std::unique_ptr<const CRawScan> read(raw.GetScan(scan));
  const auto labels = static_cast<std::size_t>(read->GetNrOfLabelPeaks());
  return SumOf(read->Readings(0), {read->GetLabelPeaks(), labels}, stride);
}

double SumOf(std::span<const _kv_data_peak> readings) {
  double sum = 0;
  for (const _kv_data_peak& reading : readings) {
    sum += reading.mass + reading.intensity + reading.extra.word;
  }
  return sum;
}

}  // namespace Vexmoor::bench
