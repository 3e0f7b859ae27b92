/*
 * Stores a scan's labels and noise samples and derives each label's noise and baseline from the
 * samples by linear interpolation. The derivation is lazy: replacing either list or scaling the
 * samples clears `m_noiseIsCurrent`, and the next `UpdateNoiseData` recomputes all labels and sets
 * it again. Scaling label intensities leaves the flag alone, because the interpolation does not
 * use them.
 */
#include "vexmoor/packets/extra_scan_info.h"

#include <new>
#include <utility>

namespace Vexmoor {
namespace {

template <class T>
PlainArray<T> CopyOf(const T* records, int count) {
  if (records == nullptr || count <= 0) return {};
  return PlainArray<T>(std::span(records, static_cast<std::size_t>(count)));
}

template <class T>
bool Replace(PlainArray<T>& list, const T* records, int count) {
  if (count < 0 || (records == nullptr && count != 0)) return false;
  try {
    // The copy is built before `list` is touched, so a failed allocation leaves the old list
    // intact.
    list = CopyOf(records, count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

/// The straight line through two samples.
class Line {
 public:
  // Through (100, 10) and (200, 60) the slope is 0.5 and the intercept -40, so `At(150)` gives 35.
  Line(float x0, float y0, float x1, float y1)
      : m_slope((y1 - y0) / (x1 - x0)), m_intercept(y0 - m_slope * x0) {}

  float At(double x) const { return static_cast<float>(m_slope * x + m_intercept); }

 private:
  // Must stay declared before `m_intercept`, whose initialiser reads it.
  double m_slope;  // Rounded to 32 bits, like the samples.
  double m_intercept;
};

// Needs at least one packet and both lists in ascending mass: `label` only moves forward, so one
// pass serves all intervals. Labels at or below the first packet, or above the last, take that
// packet's values unchanged.
void InterpolateNoise(std::span<LabelPeak> labels, std::span<const NoiseInfoPacket> packets) {
  auto label = labels.begin();
  for (; label != labels.end() && label->mass <= packets.front().mass; ++label) {
    label->noise = packets.front().noise;
    label->baseline = packets.front().baseline;
  }
  for (std::size_t k = 1; k < packets.size(); ++k) {
    const NoiseInfoPacket& from = packets[k - 1];
    const NoiseInfoPacket& to = packets[k];
    // Two packets of equal mass give a line without a usable slope, but it is not evaluated:
    // labels up to that mass were already handled.
    const Line noise(from.mass, from.noise, to.mass, to.noise);
    const Line baseline(from.mass, from.baseline, to.mass, to.baseline);
    for (; label != labels.end() && label->mass <= to.mass; ++label) {
      label->noise = noise.At(label->mass);
      label->baseline = baseline.At(label->mass);
    }
  }
  for (; label != labels.end(); ++label) {
    label->noise = packets.back().noise;
    label->baseline = packets.back().baseline;
  }
}

}  // namespace

CExtraScanInfo::CExtraScanInfo(const LabelPeak* labels, int labelCount,
                               const NoiseInfoPacket* packets, int packetCount)
    : CExtraScanInfo(CopyOf(labels, labelCount), CopyOf(packets, packetCount)) {}

CExtraScanInfo::CExtraScanInfo(PlainArray<LabelPeak> labels, PlainArray<NoiseInfoPacket> packets)
    : m_labels(std::move(labels)), m_noise(std::move(packets)), m_noiseIsCurrent(false) {}

bool CExtraScanInfo::SetLabelPeaks(const LabelPeak* labels, int count) {
  if (!Replace(m_labels, labels, count)) return false;
  m_noiseIsCurrent = false;
  return true;
}

bool CExtraScanInfo::SetNoiseInfoPackets(const NoiseInfoPacket* packets, int count) {
  if (!Replace(m_noise, packets, count)) return false;
  m_noiseIsCurrent = false;
  return true;
}

void CExtraScanInfo::UpdateNoiseData() const {
  if (m_noiseIsCurrent) return;
  static constexpr NoiseInfoPacket kSilence[1] = {};
  // Without packets, a single zero sample gives every label noise 0 and baseline 0.
  InterpolateNoise(m_labels, m_noise.empty() ? kSilence : NoisePackets());
  m_noiseIsCurrent = true;
}

const LabelPeak* CExtraScanInfo::GetLabelPeaks(bool update) const {
  if (update) UpdateNoiseData();
  return m_labels.data();
}

void CExtraScanInfo::ScaleIntensities(float factor) {
  ScaleLabelIntensities(factor);
  ScaleNoiseIntensities(factor);
  ScaleBaselineIntensities(factor);
}

void CExtraScanInfo::ScaleLabelIntensities(float factor) {
  for (LabelPeak& label : m_labels) label.intensity *= factor;
}

// The labels keep their old noise until the next update derives it from the scaled packets.
void CExtraScanInfo::ScaleNoiseIntensities(float factor) {
  for (NoiseInfoPacket& packet : m_noise) packet.noise *= factor;
  m_noiseIsCurrent = false;
}

void CExtraScanInfo::ScaleBaselineIntensities(float factor) {
  for (NoiseInfoPacket& packet : m_noise) packet.baseline *= factor;
  m_noiseIsCurrent = false;
}

}  // namespace Vexmoor
