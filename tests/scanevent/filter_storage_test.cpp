/*
 * Checks the binary form of CFilter against hand-built bytes, then what its setters, merging,
 * comparison and text output make of the lists it holds. Bytes go in through Loaded or OnConvert
 * together with a revision and come back through Saved, so a round trip can be compared byte by
 * byte. The layout test gives the settings and list items distinct numbers, so a getter that reads
 * the wrong place returns a visibly wrong value. Later tests start from filter text, an empty
 * filter or a stub device.
 */
#include <gtest/gtest.h>

#include "support/records.h"
#include "support/scan_events.h"
#include "vexmoor/packets/scan_index.h"
#include "vexmoor/scanevent/scan_event_source.h"

namespace Vexmoor::test {
namespace {

// Casts enums, doubles and counts alike to int, so one comparison covers many getters and a
// failure prints both whole lists. The cast cuts off fractions, so pass whole values only.
template <class... Values>
std::vector<int> Numbers(Values... values) {
  return {static_cast<int>(values)...};
}

/// A block in which every setting holds its own offset.
Bytes NumberedBlock() {
  Bytes block;
  // Fills 56 four-byte slots, 0 to 220; the lists therefore begin at byte 224.
  for (int offset = 0; offset < 224; offset += 4) block.I32(offset);
  // These six settings are eight bytes wide, so each double covers two slots: the one at 48 also
  // replaces the 52 written above.
  for (const std::size_t offset : {48U, 104U, 120U, 136U, 152U, 168U})
    block.Put(offset, static_cast<double>(offset));
  return block;
}

// Each list is a count followed by its items: one mass (1), one range (2-3), two values (4 and 5),
// one compensation voltage range (6-7), one energy (8), one energy word (10), two kinds (2 and 0),
// the name, one precursor range (11-12) and one mark (13). The kinds tell the two values apart: 4
// is read as compensation voltage and 5 as source fragmentation.
Bytes FullFilter() {
  Bytes bytes = NumberedBlock().I32(1).F64(1).I32(1).F64(2).F64(3).I32(2).F64(4).F64(5);
  bytes.I32(1).F64(6).F64(7).I32(1).F64(8).I32(1).U32(10).I32(2).I32(2).I32(0);
  return bytes.String(u"name").I32(1).F64(11).F64(12).I32(1).U32(13);
}

TEST(FilterStorage, EverySettingAndListLiesAtItsPlace) {
  const auto f = Loaded<CFilter>(FullFilter());
  EXPECT_EQ(Numbers(f.ScanData(), f.Polarity(), f.MSOrder(), f.Dependent(), f.SourceFragmentation(),
                    f.ScanType(), f.IsComplete(), f.TurboScan(), f.IonizationMode(), f.Corona(),
                    f.Detector(), f.DetectorValue(), f.SourceFragmentationType(), f.ScanTypeIndex(),
                    f.Wideband(), f.AccurateMass()),
            Numbers(0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 48, 56, 60, 64, 68));
  EXPECT_EQ(Numbers(f.MassAnalyzer(), f.SectorScan(), f.Lock(), f.FreeRegion(), f.Ultra(),
                    f.Enhanced(), f.MultiPhotonDissociation(), f.MultiPhotonDissociationValue(),
                    f.ElectronCaptureDissociation(), f.ElectronCaptureDissociationValue(),
                    f.PhotoIonization(), f.PulsedQDissociation(), f.PulsedQDissociationValue(),
                    f.ElectronTransferDissociation(), f.ElectronTransferDissociationValue(),
                    f.HigherenergyCiD(), f.HigherenergyCiDValue()),
            Numbers(72, 76, 80, 84, 88, 92, 96, 104, 112, 120, 128, 132, 136, 144, 152, 160, 168));
  EXPECT_EQ(Numbers(f.SupplementalActivation(), f.MultiStateActivation(), f.CompensationVoltage(),
                    f.CompensationVoltageType(), f.Multiplex(), f.Param_A(), f.Param_B(),
                    f.Param_F(), f.Param_K(), f.Param_R(), f.Param_V(), f.MetaFilters()),
            Numbers(176, 180, 184, 188, 192, 196, 200, 204, 208, 212, 216, 220));
  // The numbers left out, 3, 7 and 12, are the upper ends of the ranges; 9 is not used.
  EXPECT_EQ(Numbers(f[0], f.Range(0).LowMass(), f.CompensationVoltageValue(0),
                    f.SourceFragmentationValue(0), f.CompensationVoltageMassRange(0).LowMass(),
                    f.PrecursorEnergy(0), f.PrecursorEnergyIsValidEx(0),
                    f.PrecursorMassRange(0).LowMass(), f.PrecursorMassRangeIsValid(0)),
            Numbers(1, 2, 4, 5, 6, 8, 10, 11, 13));
  EXPECT_EQ(f.Name(), u"name");
  // Saving a copy shows that copying loses none of the settings or lists.
  EXPECT_EQ(Saved(CFilter(f)), FullFilter());
  EXPECT_EQ(Saved(FilterFrom(u"FTMS + c ESI Full ms2 445.12@hcd35 [120-900]")), FilterBytes());
}

TEST(FilterStorage, OlderRevisionsReadTheSameIntoAUsedFilter) {
  // Mostly pairs on either side of a revision where the reading may change, such as 24 and 25, so
  // an off-by-one in a revision check fails here.
  for (const WORD revision :
       std::initializer_list<WORD>{13, 14, 24, 25, 30, 31, 47, 48, 53, 54, 61, 62, 63, 64, 65}) {
    SCOPED_TRACE(revision);
    Bytes expected = FilterBytes();
    // Below the limits, a setting gets a fixed value instead of one from the bytes: 10 for the
    // ionization mode at 32, and 6 for the mass analyzer at 72.
    if (revision < 25) expected.Put(32, 10);
    // With one mass, one range and no values, the energy lies at 268 and its word at 280.
    if (revision < 31) expected.Put(268, 0.0).Put(280, 1);  // no energy, and CID
    if (revision < 54) expected.Put(72, 6);
    EXPECT_EQ(Saved(Loaded<CFilter>(FilterBytes(revision), revision)), expected);

    // This filter starts with every list filled, so any item that OnConvert failed to clear would
    // show in the saved bytes. Precision, resolution and locale are not part of those bytes and
    // must outlive the read.
    auto used = Loaded<CFilter>(FullFilter());
    used.FilterMassPrecision(4);
    used.SetLocaleName(u"de-DE");
    used.OnConvert(FilterBytes(revision), 0, 1, revision);
    EXPECT_EQ(Saved(used), expected);
    EXPECT_EQ(used.FilterMassPrecision(), 4);
    EXPECT_EQ(used.FilterMassResolution(), 0.0001);
    EXPECT_EQ(used.GetLocaleName(), u"de-DE");
  }
}

TEST(FilterStorage, WhatWasOncePaddingIsIgnored) {
  // The same zero is ignored at revision 50 and read at 51; for the setting at 132 the step is
  // from 61 to 62. Zero means Off for accurate mass but On for pulsed Q dissociation.
  EXPECT_EQ(Loaded<CFilter>(FilterBytes(50).Put(68, 0), 50).AccurateMass(), SFAccurateMass::Any);
  EXPECT_EQ(Loaded<CFilter>(FilterBytes(51).Put(68, 0), 51).AccurateMass(), SFAccurateMass::Off);
  EXPECT_EQ(Loaded<CFilter>(FilterBytes(61).Put(132, 0), 61).PulsedQDissociation(),
            SFPulsedQDissociation::Any);
  EXPECT_EQ(Loaded<CFilter>(FilterBytes(62).Put(132, 0), 62).PulsedQDissociation(),
            SFPulsedQDissociation::On);
}

TEST(FilterStorage, ValuesWithoutKindsAreSourceFragmentation) {
  // At revision 30 the settings end at byte 56. Two empty lists follow (masses and ranges), then
  // one value, 25, and an empty list of ranges.
  const auto filter = Loaded<CFilter>(FilterBytes(30).First(56).Zeros(8).I32(1).F64(25).I32(0), 30);
  EXPECT_EQ(filter.SourceFragmentationValue(0), 25);
}

TEST(FilterStorage, ParallelListsOfDifferentLengthsAreAccepted) {
  // Two masses and two ranges, a value without a kind, and no energies, words or marks.
  Bytes bytes = FilterBytes().First(224).Put(16, 0).Put(56, 3).I32(2).F64(100).F64(200);
  // The 20 zero bytes are five empty lists: compensation voltage ranges, energies, words, kinds
  // and the name. One precursor range of 0-0 follows, without a mark.
  bytes.I32(2).F64(10).F64(20).F64(30).F64(40).I32(1).F64(5).Zeros(20).I32(1).Zeros(16).I32(0);
  auto filter = Loaded<CFilter>(bytes);
  EXPECT_EQ(Saved(filter), bytes);
  // The value has no kind, so it is not set: it is neither tested nor written.
  EXPECT_EQ(filter.GetFilterString(0, -1, 0),
            u"FTMS + c ESI sid Full ms2 100@cid 200@cid [10-20, 30-40]");
  EXPECT_EQ(std::as_const(filter).PrecursorMassRangeIsValid(0), SFPrecursorRange::NotSet);
  // The event's energies, 1 and 2, do not matter, because the filter holds none to compare them
  // with.
  EXPECT_EQ(EventFrom(u"ms2 100@cid1 200@cid2 [10-20, 30-40]").TestScan(&filter), 1);

  // Merged with an equal filter, it stays as it was, down to its bytes.
  CFilter merged = filter;
  merged += CFilter(filter);
  EXPECT_EQ(Saved(merged), bytes);
  EXPECT_TRUE(merged.SelectsExactlyAs(filter));
  EXPECT_EQ(merged.Compare(filter), 0);

  CFilter whole = filter;
  // The count is already two, yet setting it makes the copy differ: filter now sorts before it,
  // although the parent masses still match.
  whole.NumMasses(2);
  EXPECT_EQ(filter.Compare(whole), -1);
  EXPECT_EQ(whole.SameParentMass(&filter), 1);
  EXPECT_EQ(whole.PassFilter(filter, 0, 0), 0);
  EXPECT_EQ((whole += filter).NumMasses(), 2);
  // Energies can be set by index even while that list is empty. The first mass stays without one,
  // and index 2 throws because there are only two masses.
  filter.PrecursorEnergy(1, 30);
  filter.PrecursorEnergyIsValid(1, SFPrecursorEnergy::Given);
  EXPECT_NE(filter.GetFilterString(0, -1, 0).Find(u"100@cid 200@cid30"), -1);
  EXPECT_THROW(filter.PrecursorEnergy(2, 30), std::invalid_argument);
}

TEST(Filter, TwoKindsOfValueShareOneList) {
  CFilter filter;
  // Asking for two values adds nothing to the count until a value is set.
  filter.NumSourceFragmentationValues(2);
  EXPECT_EQ(filter.NumSourceFragmentationValues(), 0);
  filter.SourceFragmentationValue(0, 10, 1);
  filter.SourceFragmentationValue(1, 20, 1);
  filter.SourceFragmentationValue(2, 30, 1);
  filter.NumCompensationVoltageValues(1);
  filter.CompensationVoltageValue(0, -40, 1);
  // With three values set, asking for one leaves two, and the third is no longer valid. The
  // compensation voltage in the shared list must not move or vanish.
  filter.NumSourceFragmentationValues(1);
  EXPECT_EQ(Numbers(filter.NumSourceFragmentationValues(), filter.SourceFragmentationValue(1),
                    filter.SourceFragmentationValueIsValid(2), filter.CompensationVoltageValue(0)),
            Numbers(2, 20, 0, -40));
  filter.NumSourceFragmentationValues(0);
  EXPECT_EQ(Numbers(filter.SourceFragmentationValueIsValid(0), filter.CompensationVoltageValue(0)),
            Numbers(0, -40));
}

TEST(Filter, CountsPrecursorsApartFromFurtherActivations) {
  // The 600 is stored twice, for hcd and for etd, which gives three entries but two precursors.
  // Precursor index 1 therefore starts at entry 2, and index 2 gives 3, the end of the list.
  const CFilter filter = FilterFrom(u"ms3 600@hcd30@etd25 300@hcd20");
  EXPECT_EQ(Numbers(filter.NumMasses(), filter.NumMassesEx(), filter.Index2MultiActivationIndex(-1),
                    filter.Index2MultiActivationIndex(1), filter.Index2MultiActivationIndex(2)),
            Numbers(3, 2, 0, 2, 3));
}

TEST(Filter, PrecisionSetsTheResolutionUnlessDataDependent) {
  CFilter filter = FilterFrom(u"[100-200]");
  filter.ApplyMassPrecision(1, 5);
  filter.FilterMassPrecision(6);
  filter.FilterMassPrecision(-1);
  EXPECT_EQ(filter.FilterMassResolution(), 0.00005);
  filter.Dependent(SFDep::On);
  filter.ApplyMassPrecision(1, 3);
  // With dependent scans the resolution is 0.4, whatever precision is passed.
  EXPECT_EQ(filter.FilterMassResolution(), 0.4);
  filter.FilterMassResolution(1);
  // Moves both ends of the range up by 0.2; the text still has the five decimals of the first
  // ApplyMassPrecision call.
  filter.CreateTestFilter();
  EXPECT_EQ(filter.GetFilterString(), u"d [100.20000-200.20000]");
}

TEST(Filter, ZoomsAndStartsAfresh) {
  CFilter filter = FilterFrom(u"sid=5 SIM ms2 300 [100-200]");
  filter.Zoom(0);
  filter.Zoom(1);
  // Zooming replaces SIM with Z, turns dependent on and drops the mass range, but keeps the sid
  // value and the precursor.
  EXPECT_EQ(filter.GetFilterString(0, -1, 0), u"sid=5  d Z ms2 300 ");
  filter.Zoom(0);
  EXPECT_EQ(filter.GetFilterString(0, -1, 0), u"sid=5  !d Full ms2 300 ");
  // A filter started afresh passes all scans, yet reports one mass, not zero.
  filter.OnCreate();
  EXPECT_EQ(
      Numbers(filter.AllScansPass(), filter.NumSourceFragmentationValues(), filter.NumMasses()),
      Numbers(1, 0, 1));
}

TEST(Filter, DescribesAScanOfADevice) {
  // Stands in for a device: trailer offset 1 yields a full event, any other offset an empty one.
  struct Device final : ScanEventSource {
    CScanEvent GetScanEvent(const _kv_scan_index& index) const override {
      return index.TrailerOffset == 1 ? Loaded<CScanEvent>(ScanEventBytes()) : CScanEvent();
    }
    int FilterMassPrecision() const override { return 3; }
  } const device;
  _kv_scan_index index;
  // An empty event from a device makes the filter incomplete, while having no device at all leaves
  // it complete.
  EXPECT_EQ(CFilter(&index, &device).IsComplete(), 0);
  EXPECT_EQ(CFilter(&index, nullptr).IsComplete(), 1);

  index.TrailerOffset = 1;
  const CFilter filter(&index, &device);
  // The three decimals come from the precision the device reports.
  EXPECT_EQ(filter.GetFilterString(), u"FTMS + c ESI Full ms [100.000-1000.000]");
  EXPECT_EQ(filter.IsComplete(), 1);
  EXPECT_EQ(filter.FilterMassResolution(), 0.01);
}

}  // namespace
}  // namespace Vexmoor::test
