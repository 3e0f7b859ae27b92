/*
 * Packs and unpacks points whose records hold an intensity and a raw abscissa, or an intensity
 * alone, and works out the masses from the scan event. A decoder has its base class keep the
 * fetched records, then turns them into points in its constructor body. A reader keeps the records
 * and decodes one point for each `GetPeak`, so it first copies the calibrators or range middles
 * that it will need. The packing constructors go the other way, from the base's points to stored
 * bytes. The record types do the bit work, and all their intensities go through `Base4`.
 */
#include "vexmoor/packets/records/calibrated.h"

#include <array>
#include <cmath>

#include "vexmoor/packets/record_loops.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

using namespace detail;

namespace {

// `bits` must stay below 32, since a shift by the full width is undefined. Ones(3) is 7.
constexpr std::uint32_t Ones(int bits) { return (1U << bits) - 1; }

// The shift is unsigned so that 31, the largest exponent used here, still gives 2^31.
constexpr double PowerOfTwo(std::uint32_t exponent) { return static_cast<double>(1U << exponent); }

/// A number as mantissa * 4^exponent.
struct Base4 {
  std::int32_t mantissa = 0;
  std::uint32_t exponent = 0;

  /// Rounds half up, which takes a negative mantissa one toward zero.
  static Base4 Of(double value, std::uint32_t maxMantissa, std::uint32_t maxExponent) {
    // The upper limit bounds the loop below: it comes down to exactly `maxMantissa` after
    // `maxExponent` divisions, so the exponent cannot outgrow its field. NaN becomes 0.
    double magnitude = ClampToField(std::abs(value), maxMantissa * PowerOfTwo(2 * maxExponent));
    std::uint32_t exponent = 0;
    // With a largest mantissa of 255, 1000 is divided once and gives mantissa 250 and exponent 1.
    // 1001 gives 250.25, which rounds to the same pair.
    for (; magnitude > maxMantissa; magnitude /= 4) ++exponent;
    return {static_cast<std::int32_t>(std::trunc(std::copysign(magnitude, value) + 0.5)), exponent};
  }

  double Value() const { return mantissa * PowerOfTwo(2 * exponent); }
};

/// An unsigned intensity in the low bits of a word: three of exponent, then the mantissa.
template <int kMantissaBits>
struct IntensityField {
  static constexpr int kExponentBits = 3;
  static constexpr int kBits = kExponentBits + kMantissaBits;

  static std::uint32_t Pack(double intensity) {
    // A negative intensity has to become 0 first: the field has no sign, and a negative mantissa
    // would set the bits above it.
    const Base4 number =
        Base4::Of(std::max(intensity, 0.0), Ones(kMantissaBits), Ones(kExponentBits));
    // With 8 mantissa bits, 1000 is stored as 250 << 3 | 1 = 2001.
    return static_cast<std::uint32_t>(number.mantissa) << kExponentBits | number.exponent;
  }

  static double Unpack(std::uint32_t word) {
    // The mask drops what the word holds above the mantissa, such as the abscissa of a
    // `CompactCentroid`.
    const auto mantissa = static_cast<std::int32_t>(word >> kExponentBits & Ones(kMantissaBits));
    return Base4{mantissa, word & Ones(kExponentBits)}.Value();
  }
};

using ShortIntensity = IntensityField<8>;
using LongIntensity = IntensityField<13>;

std::uint32_t RoundToField(double value, int bits) {
  // The cast truncates, so adding 0.5 rounds to the nearest. The clamp comes after the addition,
  // or a value near the top could round to one past the field.
  return static_cast<std::uint32_t>(ClampToField(value + 0.5, Ones(bits)));
}

/// A point before its calibration.
struct RawPoint {
  double intensity = 0;
  double x = 0;
};

struct CompactCentroid {
  static constexpr double kUnitsPerAbscissa = 128;

  std::uint32_t word = 0;

  static CompactCentroid Pack(const _kv_data_peak& point) {
    // The abscissa takes the 21 bits above the intensity's 11. A mass of 500.25 becomes 64032, and
    // `Point` divides that by 128 again.
    const std::uint32_t x =
        RoundToField(point.mass * kUnitsPerAbscissa, 32 - ShortIntensity::kBits);
    return {x << ShortIntensity::kBits | ShortIntensity::Pack(point.intensity)};
  }

  RawPoint Point() const {
    return {.intensity = ShortIntensity::Unpack(word),
            .x = (word >> ShortIntensity::kBits) / kUnitsPerAbscissa};
  }
};

struct CentroidPair {
  static constexpr double kUnitsPerAbscissa = 1024;

  std::array<std::uint16_t, 2> intensities = {};
  // Single bytes need no alignment, which keeps the pair at 10 bytes. A half that is not set stays
  // zero, as the end of an odd scan needs.
  std::array<std::array<std::uint8_t, 3>, 2> abscissae = {};

  void Set(std::size_t half, const _kv_data_peak& point) {
    intensities[half] = static_cast<std::uint16_t>(LongIntensity::Pack(point.intensity));
    const std::uint32_t x = RoundToField(point.mass * kUnitsPerAbscissa, 24);
    // Takes the low three bytes of `x`, which come first on a little-endian processor; `Point`
    // joins them in that order. 500.25 gives 512256, stored as 0, 209, 7.
    std::memcpy(abscissae[half].data(), &x, abscissae[half].size());
  }

  RawPoint Point(std::size_t half) const {
    const auto& x = abscissae[half];
    return {.intensity = LongIntensity::Unpack(intensities[half]),
            .x = (x[0] | x[1] << 8 | x[2] << 16) / kUnitsPerAbscissa};
  }
};

struct RangeCentroid {
  std::uint16_t word = 0;

  static RangeCentroid Pack(const _kv_data_peak& point) {
    return {static_cast<std::uint16_t>(LongIntensity::Pack(point.intensity))};
  }

  // The record holds no abscissa, so the caller must pass the mass that belongs to its position in
  // the scan.
  _kv_data_peak PointAt(double mass) const {
    return {.intensity = LongIntensity::Unpack(word), .mass = mass};
  }
};

#pragma pack(push, 2)
// Without the packing to 2 bytes, `word` would be aligned to 4 and the record would take 8 bytes
// instead of 6.
struct CompactProfilePoint {
  // The fields of `word`, from its lowest bit.
  static constexpr int kIntensityExponentBits = 4;
  static constexpr int kExponentBits = 5;
  static constexpr int kFractionBits = 23;

  std::int16_t mantissa = 0;
  std::uint32_t word = 0;

  static CompactProfilePoint Load(const std::byte* stored) {
    return {LoadUnaligned<std::int16_t>(stored),
            LoadUnaligned<std::uint32_t>(stored + sizeof mantissa)};
  }

  static CompactProfilePoint Pack(const _kv_data_peak& point) {
    constexpr double kOne = PowerOfTwo(kFractionBits);
    const Base4 intensity = Base4::Of(point.intensity, Ones(15), Ones(kIntensityExponentBits));
    // The limit is the largest fraction times 2^31, so the halving below stops at exponent 31 at
    // the latest. An exponent of 32 would spill into the bits of the fraction.
    double x =
        ClampToField(point.mass, Ones(kFractionBits) / kOne * PowerOfTwo(Ones(kExponentBits)));
    std::uint32_t exponent = 0;
    // A fraction that would round up to 1 carries into the exponent, too.
    for (; x * kOne + 0.5 >= kOne; x /= 2) ++exponent;
    // 500.25 is halved nine times to about 0.977 and stored as fraction 8196096 with exponent 9. A
    // value below 0.5 keeps exponent 0 and so has fewer significant bits.
    const std::uint32_t abscissa =
        RoundToField(x * kOne, kFractionBits) << kExponentBits | exponent;
    return {static_cast<std::int16_t>(intensity.mantissa),
            abscissa << kIntensityExponentBits | intensity.exponent};
  }

  RawPoint Point() const {
    const std::uint32_t abscissa = word >> kIntensityExponentBits;
    const double fraction = (abscissa >> kExponentBits) / PowerOfTwo(kFractionBits);
    return {.intensity = Base4{mantissa, word & Ones(kIntensityExponentBits)}.Value(),
            .x = fraction * PowerOfTwo(abscissa & Ones(kExponentBits))};
  }
};
#pragma pack(pop)

// Fetching, indexing and packing all step by `sizeof`, so padding in a record would misplace those
// after the first.
static_assert(sizeof(CompactCentroid) == 4 && sizeof(CentroidPair) == 10);
static_assert(sizeof(RangeCentroid) == 2 && sizeof(CompactProfilePoint) == 6);

std::vector<double> CalibratorsOf(const CScanEvent* event) {
  // A copy, because the readers calibrate in `GetPeak`, long after their constructor has finished
  // with the event.
  const std::span<const double> calibrators = Pointee(event).MassCalibrators();
  return {calibrators.begin(), calibrators.end()};
}

double MassAt(double x, std::span<const double> calibrators) {
  // This also protects the lines below: `back()` needs an element, and `size() - 1` would wrap
  // around.
  if (calibrators.empty()) return x;
  double mass = calibrators.back();
  // Horner's scheme, where calibrators[k] is the factor of x^k. For {1, 2, 3} at x = 2, the mass
  // goes from 3 to 3 * 2 + 2 = 8 and then to 8 * 2 + 1 = 17.
  for (std::size_t k = calibrators.size() - 1; k > 0; --k) mass = mass * x + calibrators[k - 1];
  return mass;
}

inline _kv_data_peak Calibrated(RawPoint point, std::span<const double> calibrators) {
  return {.intensity = point.intensity, .mass = MassAt(point.x, calibrators)};
}

template <class Record>
PointArray DecodeCalibrated(ByteView stored, const CScanEvent* event) {
  return MakePoints(stored.size() / sizeof(Record),
                    [stored, calibrators = Pointee(event).MassCalibrators()](std::size_t i) {
                      return Calibrated(RecordOf<Record>(stored, i).Point(), calibrators);
                    });
}

PacketBytes FetchPairs(const PacketSource& source, std::int64_t offset, int count) {
  // Rounds up without the overflow that `count + 1` could have: 5 points need 3 pairs.
  return FetchRecords<CentroidPair>(source, offset, count / 2 + count % 2);
}

RawPoint PairedPoint(ByteView stored, std::size_t index) {
  // Point 5 is the second half of pair 2.
  return RecordOf<CentroidPair>(stored, index / 2).Point(index % 2);
}

/// A last point that lies below its partner is the empty half of an odd scan.
int WithoutPadding(ByteView stored, int count) {
  // An odd count already leaves the empty half out.
  if (count < 2 || count % 2 != 0) return count;
  // Compares raw abscissae, before calibration. With 100, 200, 300, 0 and a count of 4, the last
  // lies below 300 and the count becomes 3. Equal abscissae keep the point.
  return PairedPoint(stored, count - 1).x < PairedPoint(stored, count - 2).x ? count - 1 : count;
}

std::vector<double> RangeMidpoints(const CScanEvent& event, int count) {
  // Checked before the loop, which asks the event for range `i` of every point. Fewer points than
  // ranges are fine and use the first ranges.
  if (count > event.NumMassRanges()) ThrowCorrupt("a scan has more points than mass ranges");
  std::vector<double> masses(count);
  for (int i = 0; i < count; ++i) {
    const CMassRange& range = event.Range(i);
    masses[i] = range.LowMass() + (range.HighMass() - range.LowMass()) / 2;
  }
  return masses;
}

}  // namespace

CCaPkt::CCaPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
               const File* file, std::int64_t fileBase)
    : CDataPktBase(FetchRecords<CompactCentroid>({view, file, fileBase}, offset, count), file) {
  AdoptPoints(DecodeCalibrated<CompactCentroid>(Stored(), event));
}

CCaPkt::CCaPkt(const _kv_data_peak* points, int count, const CScanEvent* /*event*/)
    : CDataPktBase(points, count) {
  AdoptStored(PackRecords<CompactCentroid>(Points()));
}

CCaPacket::CCaPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
                     const File* file, std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<CompactCentroid>({view, file, fileBase}, offset, count),
                   file),
      m_calibrators(CalibratorsOf(event)) {}

_kv_data_peak CCaPacket::GetPeak(int index, int /*segment*/) const {
  if (!HasPoint(index)) return {};
  return Calibrated(RecordOf<CompactCentroid>(Stored(), index).Point(), m_calibrators);
}

CSaPkt::CSaPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
               const File* file, std::int64_t fileBase)
    : CDataPktBase(FetchPairs({view, file, fileBase}, offset, count), file) {
  const ByteView stored = Stored();
  const std::span<const double> calibrators = Pointee(event).MassCalibrators();
  // The number of points comes from `count`, not from the stored size, because a record holds two
  // points and the last half may be empty.
  AdoptPoints(MakePoints(WithoutPadding(stored, count), [=](std::size_t i) {
    return Calibrated(PairedPoint(stored, i), calibrators);
  }));
}

CSaPkt::CSaPkt(const _kv_data_peak* points, int count, const CScanEvent* /*event*/)
    : CDataPktBase(points, count) {
  // Three points make two pairs; in the second, 2 * 1 + 1 is past the end, so its other half stays
  // zero for `WithoutPadding` to find.
  AdoptStored(MakeRecords((Points().size() + 1) / 2, [input = Points()](std::size_t k) {
    CentroidPair pair;
    pair.Set(0, input[2 * k]);
    if (2 * k + 1 < input.size()) pair.Set(1, input[2 * k + 1]);
    return pair;
  }));
}

CSaPacket::CSaPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
                     const File* file, std::int64_t fileBase)
    : CPeakPackets(count, FetchPairs({view, file, fileBase}, offset, count), file),
      m_calibrators(CalibratorsOf(event)) {
  // Has to wait for the body, since the padding shows only in the records that the base class
  // holds.
  SetPointCount(WithoutPadding(Stored(), count));
}

_kv_data_peak CSaPacket::GetPeak(int index, int /*segment*/) const {
  return HasPoint(index) ? Calibrated(PairedPoint(Stored(), index), m_calibrators)
                         : _kv_data_peak{};
}

CSMCPkt::CSMCPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
                 const File* file, std::int64_t fileBase)
    : CDataPktBase(FetchRecords<RangeCentroid>({view, file, fileBase}, offset, count), file) {
  // Unlike the other decoders here, this one accepts a null event, and then does not decode the
  // intensities either.
  if (event == nullptr) {
    UpdatePacketBuffer(count);
    return;
  }
  const std::vector<double> masses = RangeMidpoints(*event, count);
  AdoptPoints(MakePoints(count, [&](std::size_t i) {
    return RecordOf<RangeCentroid>(Stored(), i).PointAt(masses[i]);
  }));
}

CSMCPkt::CSMCPkt(const _kv_data_peak* points, int count, const CScanEvent* /*event*/)
    : CDataPktBase(points, count) {
  AdoptStored(PackRecords<RangeCentroid>(Points()));
}

CSMCPacket::CSMCPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
                       const File* file, std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<RangeCentroid>({view, file, fileBase}, offset, count), file),
      m_masses(RangeMidpoints(Pointee(event), count)) {}

_kv_data_peak CSMCPacket::GetPeak(int index, int /*segment*/) const {
  // The check guards the lookup in `m_masses` too, which has one entry for each of the `count`
  // points.
  if (!HasPoint(index)) return {};
  return RecordOf<RangeCentroid>(Stored(), index).PointAt(m_masses[index]);
}

CAmPkt::CAmPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
               const File* file, std::int64_t fileBase)
    : CDataPktBase(FetchRecords<CompactProfilePoint>({view, file, fileBase}, offset, count), file) {
  AdoptPoints(DecodeCalibrated<CompactProfilePoint>(Stored(), event));
}

CAmPkt::CAmPkt(const _kv_data_peak* points, int count, const CScanEvent* /*event*/)
    : CDataPktBase(points, count) {
  AdoptStored(PackRecords<CompactProfilePoint>(Points()));
}

CAmPacket::CAmPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
                     const File* file, std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<CompactProfilePoint>({view, file, fileBase}, offset, count),
                   file),
      m_calibrators(CalibratorsOf(event)) {}

_kv_data_peak CAmPacket::GetPeak(int index, int /*segment*/) const {
  if (!HasPoint(index)) return {};
  return Calibrated(RecordOf<CompactProfilePoint>(Stored(), index).Point(), m_calibrators);
}

}  // namespace Vexmoor
