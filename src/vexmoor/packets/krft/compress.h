// From a scan to a blob. Each function throws `std::invalid_argument` for a scan that would not
// read back as it was given.
#pragma once

#include "vexmoor/packets/krft/blob.h"
#include "vexmoor/packets/krft/scan_data.h"

namespace Vexmoor::KRFTPktSupport {

/// The points become the centroids; label i lends centroid i its flags, charge and resolution.
PlainArray<std::byte> CompressCentroids(const KRFTScanData& scan);

/// A KR profile: each segment's points as one run on an even grid, and the labels as centroids.
PlainArray<std::byte> CompressProfiles(const KRFTScanData& scan);

/// An FT profile: the runs of points above zero, each placed by the frequency in its points'
/// `extra`, and the labels as centroids.
PlainArray<std::byte> CompressProfiles(const KRFTScanData& scan, const Calibration& calibration);

}  // namespace Vexmoor::KRFTPktSupport
