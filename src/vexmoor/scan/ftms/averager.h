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
/// A grid of up to 2^22 points is held whole. A larger one, as scans of very different
/// resolutions make, holds only the points that the scans reach, with a few empty points around
/// them; the result is the same. Damaged scans may claim any span and step, so the points held may
/// number at most 2^22, or what valid scans reach whose points are as far apart in frequency as
/// their first two: for each point of a scan, twice as many as the finest step fits into its own,
/// though never more than 2,048, and a few more. They never number more than 2^26, which with the
/// result takes about 3 GiB while the call runs. Where more would be needed, the call throws
/// `CMemoryException`.
///
/// Neighbouring points that are not both 0 reach every grid point between them, so a scan whose
/// runs of such points are joined across wide gaps may be refused although it is valid: a
/// hand-made profile of 10,000 points, 64 times the finest step apart, in runs of 10 with gaps of
/// 100 steps between them, reaches a grid of 7 million points. FT profiles read from files have a
/// point of 0 a step beyond either end of every run, and a pair of points of 0 reaches nothing. A
/// profile whose runs are closed in that way is held as a valid scan of the same points and first
/// step is, within the limits above, and keeps the whole result.
///
/// The result has no points without a calibration or when the scans'
/// first points do not ascend. The result may be one of the inputs. A null scan throws
/// `std::invalid_argument`; with both exceptions nothing is changed. A failed allocation throws
/// `std::bad_alloc` and reaches the caller.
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
  FTCentroider m_centroider;
  FTChargeDetector m_chargeDetector;
};

}  // namespace Vexmoor::FTMS
