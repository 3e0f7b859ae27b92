// The index entries of PDA spectra and analog profiles. Files below revision 64 end them before
// `dataPos`, and keep the position in `dataPos32`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/packets/prof_index.h"

namespace Vexmoor {

struct asrprofindex {
  std::uint32_t reserved = 0;
  std::uint32_t wavelnStart = 0;
  std::uint32_t wavelnEnd = 0;
  std::uint32_t wavelnStep = 0;
  double timeWavelnStart = 0;  ///< The abscissa of the first point.
  double timeWavelnEnd = 0;
  double timeWavelnStep = 0;
  double timeWavelnExpected = 0;
  double auOffset = 0;
  double auScale = 0;  ///< From readings to absorbance.
  std::uint32_t numberPackets = 0;
  std::int32_t dataPos32 = 0;
  std::int64_t dataPos = 0;
};

static_assert(sizeof(asrprofindex) == 80 && offsetof(asrprofindex, numberPackets) == 64);

struct aqrprofindex {
  std::uint16_t acqPW = 0;  ///< The acquisition pulse width.
  std::uint16_t hwSampleRate = 0;
  std::uint32_t reserved1 = 0;
  double sampleRate = 0;  ///< Points for each unit of `startTime`.
  std::uint32_t injDateTime = 0;
  std::uint16_t detChannel = 0;
  std::uint16_t reserved2 = 0;
  double startTime = 0;  ///< Minutes.
  double expectedTime = 0;
  std::uint16_t conversionCode = 0;
  std::uint16_t reserved3 = 0;
  std::uint32_t numberPackets = 0;
  std::int32_t dataPos32 = 0;
  std::uint32_t reserved4 = 0;
  std::int64_t dataPos = 0;
};

static_assert(sizeof(aqrprofindex) == 64 && offsetof(aqrprofindex, numberPackets) == 44);

/// One segment of a wavelength spectrum.
/// A copy takes the stored entry only.
class CASRProfIndex : public PacketRange {
 public:
  CASRProfIndex() = default;
  /// The entry at the start of `stored`; throws `CCorruptFileException` when that is too short.
  CASRProfIndex(ByteView stored, int revision);

  static constexpr int SizeFromRevision(int revision) { return revision < 64 ? 72 : 80; }

  /// The entry as it is stored today.
  const asrprofindex& Entry() const { return m_entry; }

  std::uint32_t WavelnStart() const { return m_entry.wavelnStart; }
  void WavelnStart(std::uint32_t value) { m_entry.wavelnStart = value; }
  std::uint32_t WavelnEnd() const { return m_entry.wavelnEnd; }
  void WavelnEnd(std::uint32_t value) { m_entry.wavelnEnd = value; }
  std::uint32_t WavelnStep() const { return m_entry.wavelnStep; }
  void WavelnStep(std::uint32_t value) { m_entry.wavelnStep = value; }
  double TimeWavelnStart() const { return m_entry.timeWavelnStart; }
  void TimeWavelnStart(double value) { m_entry.timeWavelnStart = value; }
  double TimeWavelnEnd() const { return m_entry.timeWavelnEnd; }
  void TimeWavelnEnd(double value) { m_entry.timeWavelnEnd = value; }
  double TimeWavelnStep() const { return m_entry.timeWavelnStep; }
  void TimeWavelnStep(double value) { m_entry.timeWavelnStep = value; }
  double TimeWavelnExpected() const { return m_entry.timeWavelnExpected; }
  void TimeWavelnExpected(double value) { m_entry.timeWavelnExpected = value; }
  double AUOffset() const { return m_entry.auOffset; }
  void AUOffset(double value) { m_entry.auOffset = value; }
  double AUScale() const { return m_entry.auScale; }
  void AUScale(double value) { m_entry.auScale = value; }
  std::uint32_t NumberPackets() const { return m_entry.numberPackets; }
  void NumberPackets(std::uint32_t value) { m_entry.numberPackets = value; }
  std::int64_t DataPos() const { return m_entry.dataPos; }
  void DataPos(std::int64_t value) { m_entry.dataPos = value; }

 private:
  asrprofindex m_entry;
};

/// One segment of an analog profile.
/// A copy takes the stored entry only.
class CAQRProfIndex : public PacketRange {
 public:
  CAQRProfIndex() = default;
  /// The entry at the start of `stored`; throws `CCorruptFileException` when that is too short.
  CAQRProfIndex(ByteView stored, int revision);

  static constexpr int SizeFromRevision(int revision) { return revision < 64 ? 56 : 64; }

  /// The entry as it is stored today.
  const aqrprofindex& Entry() const { return m_entry; }

  std::uint16_t AcqPW() const { return m_entry.acqPW; }
  void AcqPW(std::uint16_t value) { m_entry.acqPW = value; }
  std::uint16_t HWSampleRate() const { return m_entry.hwSampleRate; }
  void HWSampleRate(std::uint16_t value) { m_entry.hwSampleRate = value; }
  double SampleRate() const { return m_entry.sampleRate; }
  void SampleRate(double value) { m_entry.sampleRate = value; }
  std::uint32_t InjDateTime() const { return m_entry.injDateTime; }
  void InjDateTime(std::uint32_t value) { m_entry.injDateTime = value; }
  std::uint16_t DetChannel() const { return m_entry.detChannel; }
  void DetChannel(std::uint16_t value) { m_entry.detChannel = value; }
  double StartTime() const { return m_entry.startTime; }
  void StartTime(double value) { m_entry.startTime = value; }
  double ExpectedTime() const { return m_entry.expectedTime; }
  void ExpectedTime(double value) { m_entry.expectedTime = value; }
  std::uint16_t ConversionCode() const { return m_entry.conversionCode; }
  void ConversionCode(std::uint16_t value) { m_entry.conversionCode = value; }
  std::uint32_t NumberPackets() const { return m_entry.numberPackets; }
  void NumberPackets(std::uint32_t value) { m_entry.numberPackets = value; }
  std::int64_t DataPos() const { return m_entry.dataPos; }
  void DataPos(std::int64_t value) { m_entry.dataPos = value; }

 private:
  aqrprofindex m_entry;
};

}  // namespace Vexmoor
