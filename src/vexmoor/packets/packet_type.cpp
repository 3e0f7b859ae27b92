/*
 * Decides whether a scan counts as centroids or as a profile: a nonzero high half settles it, and
 * a zero one leaves it to the format.
 */
#include "vexmoor/packets/packet_type.h"

namespace Vexmoor {
namespace {

ScanKind EffectiveKind(int packetType) {
  // The mark wins: 0x00020001 is a profile although format 1 alone means centroids.
  if (KindOf(packetType) != ScanKind::ByFormat) return KindOf(packetType);
  using enum PacketFormat;
  switch (FormatOf(packetType)) {
    case LowResCentroid:
    case HighResCentroid:
    case CompactCentroid:
    case PairedCentroid:
    case RangeCentroid:
    case UVChannel:
    case MSAnalog:
    case LowResCentroid2:
    case FloatCentroid:
    case KRCentroid:
    case FTCentroid:
    case FlaggedFloatCentroid: return ScanKind::Centroid;
    case Profile:
    case ProfileIndex:
    case CompactProfile:
    case AnalogProfile:
    case AnalogProfileIndex:
    case WavelengthProfile:
    case WavelengthProfileIndex:
    case GainProfile:
    case FloatProfile:
    case KRProfile:
    case FTProfile:
    case HighResCompressedProfile:
    case LowResCompressedProfile: return ScanKind::Profile;
  }
  // Reached by a format outside the enumeration, such as 25, for which both queries then return 0.
  return ScanKind::ByFormat;
}

}  // namespace

int IsCentroidScan(int packetType) { return EffectiveKind(packetType) == ScanKind::Centroid; }

int IsProfileScan(int packetType) { return EffectiveKind(packetType) == ScanKind::Profile; }

}  // namespace Vexmoor
