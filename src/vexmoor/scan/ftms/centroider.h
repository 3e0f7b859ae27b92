#pragma once

#include <vector>

#include "vexmoor/scan/ftms/spectrum.h"

namespace Vexmoor::FTMS {

/// Finds the peaks of a Fourier-transform profile: one for each strict local maximum, at the apex
/// of the parabola through it and its neighbours.
class FTCentroider {
 public:
  /// The half-height crossing is sought among fewer than this many points to each side.
  static constexpr unsigned MAX_PEAK_SAMPLES_FOR_FWHH_DETECTION = 10;

  virtual ~FTCentroider() = default;

  /// Replaces `centroids` by those of `profile`, uncharged. A profile of fewer than three points
  /// leaves them as they were.
  void CentroidizeProfileSpectrum(const std::vector<Point>& profile,
                                  std::vector<Centroid>* centroids) const;
};

}  // namespace Vexmoor::FTMS
