// What a high-resolution scan carries beside its points: label peaks and noise samples.
#pragma once

#include <cstdint>
#include <span>

#include "vexmoor/packets/plain_array.h"

namespace Vexmoor {

// The bits of `LabelPeak::flags`. They mean what the point flags of the same names mean, but their
// values differ.
inline constexpr std::uint8_t kLabelFragmented = 1;
inline constexpr std::uint8_t kLabelMerged = 2;
inline constexpr std::uint8_t kLabelException = 4;
inline constexpr std::uint8_t kLabelReference = 8;
inline constexpr std::uint8_t kLabelInstrumentA = 16;
inline constexpr std::uint8_t kLabelReferenceOrException = kLabelReference | kLabelException;

#pragma pack(push, 1)
/// One labelled centroid. The record is packed: copy its fields, do not bind references to them.
struct LabelPeak {
  double mass = 0;
  float intensity = 0;
  float resolution = 0;  ///< Mass over peak width; 0 when unknown.
  float baseline = 0;
  float noise = 0;
  std::uint8_t charge = 0;  ///< 0 when none was assigned.
  std::uint8_t flags = 0;

  bool operator==(const LabelPeak&) const = default;
};
#pragma pack(pop)

/// Noise and baseline at one mass.
struct NoiseInfoPacket {
  float mass = 0;
  float noise = 0;
  float baseline = 0;

  bool operator==(const NoiseInfoPacket&) const = default;
};

static_assert(sizeof(LabelPeak) == 26 && sizeof(NoiseInfoPacket) == 12);

/// The label peaks and noise packets of a scan, both in ascending mass. A label's noise and
/// baseline are derived from the packets on demand, so even const use is for one thread at a time.
class CExtraScanInfo {
 public:
  CExtraScanInfo() = default;
  /// Copies both lists; a null one is empty.
  CExtraScanInfo(const LabelPeak* labels, int labelCount, const NoiseInfoPacket* packets,
                 int packetCount);
  /// Takes both lists over.
  CExtraScanInfo(PlainArray<LabelPeak> labels, PlainArray<NoiseInfoPacket> packets);
  CExtraScanInfo(const CExtraScanInfo&) = default;
  CExtraScanInfo(CExtraScanInfo&&) = default;
  CExtraScanInfo& operator=(const CExtraScanInfo&) = default;
  CExtraScanInfo& operator=(CExtraScanInfo&&) = default;
  virtual ~CExtraScanInfo() = default;

  /// Replace a list by a copy. False, with the old list kept, for a negative count, a null array
  /// with a count, or lack of memory.
  virtual bool SetLabelPeaks(const LabelPeak* labels, int count);
  virtual bool SetNoiseInfoPackets(const NoiseInfoPacket* packets, int count);

  /// Interpolates every label's noise and baseline between the noise packets, unless that is done.
  virtual void UpdateNoiseData() const;

  /// Null without labels. With `update`, calls `UpdateNoiseData` first.
  const LabelPeak* GetLabelPeaks(bool update) const;
  int GetNrOfLabels() const { return static_cast<int>(m_labels.size()); }
  /// Null without packets.
  const NoiseInfoPacket* GetNoiseInfoPackets() const { return m_noise.data(); }
  int GetNrOfNoiseInfoPackets() const { return static_cast<int>(m_noise.size()); }

  /// The same lists as spans. The labels' noise and baseline are not brought up to date.
  std::span<const LabelPeak> Labels() const { return {m_labels.data(), m_labels.size()}; }
  std::span<const NoiseInfoPacket> NoisePackets() const { return {m_noise.data(), m_noise.size()}; }

  /// Scales the labels' intensity and the packets' noise and baseline.
  void ScaleIntensities(float factor);
  void ScaleLabelIntensities(float factor);
  void ScaleNoiseIntensities(float factor);
  void ScaleBaselineIntensities(float factor);

 private:
  mutable PlainArray<LabelPeak> m_labels;
  PlainArray<NoiseInfoPacket> m_noise;
  mutable bool m_noiseIsCurrent = true;
};

}  // namespace Vexmoor
