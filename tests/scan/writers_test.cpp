/*
 * Writes scans into packets of several kinds and decodes the bytes again, to show that points,
 * segment ranges, labels and noise survive storage. A packet is built from the scan, its stored
 * bytes go to a second packet of the same type, and that one is compared with the scan. Null scans
 * are tested as well.
 */
#include "scan/scans.h"
#include "vexmoor/packets/krft/packets.h"

namespace Vexmoor::test {
namespace {

/// A scan of two segments comes back from its stored bytes.
template <class Packet>
void ExpectStoredWhole(bool withLabels) {
  CRawScan scan = Scan(0, {Grid(100, 0.5, {1, 2, 3}), Grid(200, 0.25, {4, 5})});
  if (withLabels) {
    // `Labelled` covers only segment 0, so the labels are made on a scan with all five points in
    // one segment and then carried over to the scan with two.
    const CRawScan all = Scan(0, {{{100, 1}, {100.5, 2}, {101, 3}, {200, 4}, {200.25, 5}}});
    scan.SetExtraScanInfo(*WithNoise(Labelled(all, 1000, 2), {{100, 1, 2}}).GetExtraScanInfo());
  }
  const Packet writer(&scan);
  const Packet decoder(writer.Stored(), 0, 0, nullptr, 0, 0);
  ASSERT_EQ(decoder.NumberOfIndices(), 2);
  for (int s = 0; s < 2; ++s) {
    const std::span decoded(decoder.pPackets(s), static_cast<std::size_t>(decoder.NumPackets(s)));
    // The comparison is exact, which works since the steps of 0.5 and 0.25 have exact binary
    // values.
    EXPECT_TRUE(std::ranges::equal(decoded, scan.Readings(s)));
    EXPECT_EQ(decoder[s].HighMass(), RangeOf(scan, s).second);
  }
  const CExtraScanInfo& extra = *decoder.GetExtraScanInfo();
  // Both sides bring their noise data up to date before labels and packets are compared.
  extra.UpdateNoiseData();
  scan.GetExtraScanInfo()->UpdateNoiseData();
  EXPECT_TRUE(std::ranges::equal(extra.Labels(), scan.GetExtraScanInfo()->Labels()));
  EXPECT_TRUE(std::ranges::equal(extra.NoisePackets(), NoiseOf(scan)));
}

TEST(ScanWriters, StoreEverySegmentWithLabelsAndNoise) {
  ExpectStoredWhole<CKRCentPkt>(false);
  ExpectStoredWhole<CFTCentPkt>(true);
  ExpectStoredWhole<CKRProfPkt>(true);
}

TEST(ScanWriters, NeedAScan) {
  const CScanEvent event;
  // The typed null pointer selects the constructor that takes a scan.
  const CRawScan* none = nullptr;
  EXPECT_THROW(CFTCentPkt{none}, std::invalid_argument);
  EXPECT_TRUE(CFTProfPkt(none, &event).Stored().empty());
}

}  // namespace
}  // namespace Vexmoor::test
