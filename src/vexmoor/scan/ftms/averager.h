#pragma once

#include "vexmoor/scan/ftms/centroider.h"
#include "vexmoor/scan/ftms/charge_detector.h"

namespace Vexmoor {
class CRawScan;
}

namespace Vexmoor::FTMS {

/// Averages or subtracts Fourier-transform profile scans on a common grid of equal frequency steps.
/// The result is a complete scan of one segment: the profile, its centroids as label peaks with
/// resolution and charge, noise packets, and the first scan's index record with new totals.
///
/// Only segment 0 of each scan is read, and the calibration is that of the first scan's event.
/// Only the grid points that the scans reach are held, so the empty stretches between peaks cost
/// nothing. The result has no points without a calibration, when the scans' first points do not
/// ascend, or when the scans reach more than 16 grid points for each point that they hold, as only
/// damaged scans or scans of very different resolutions do. The result may be one of the inputs. A
/// null scan throws `std::invalid_argument`, with nothing changed.
class FTSpectrumAverager {
 public:
  /// A longer run of empty points keeps only this many, half of them at each end.
  static constexpr int ZERO_POINTS_COMPRESSION_LIMIT = 8;

  virtual ~FTSpectrumAverager() = default;

  /// Returns the number of scans averaged; 0, with nothing changed, for none. The average takes the
  /// first scan's device. That of a single scan is a copy of it.
  int GetAverage(const CRawScan* const* scans, int count, CRawScan* average) const;

  /// Intensities that would be negative become 0. `result` keeps its device.
  void Subtract(const CRawScan* foreground, const CRawScan* background, CRawScan* result) const;

 private:
  /// The centroids of `grid`, of which `held` are the points that can make a difference.
  std::vector<Centroid> ChargedCentroids(const std::vector<Point>& held,
                                         const detail::ProfileSource& grid) const;

  FTCentroider m_centroider;
  FTChargeDetector m_chargeDetector;
};

}  // namespace Vexmoor::FTMS
