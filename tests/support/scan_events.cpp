/*
 * Produces scan events, reactions and filters in two ways: as the bytes that a given revision
 * stores, and as objects parsed from filter text. The byte builders start from the oldest layout
 * and append what each later revision added, so the revision tests must stay in rising order.
 * `ScanEventBytes` and `FilterBytes` put a block of settings first and counted lists after it.
 * `EventFrom` goes through `FilterFrom` and copies the parsed settings into an event.
 */
#include "support/scan_events.h"

#include <gtest/gtest.h>

#include "vexmoor/scanevent/filter_struct.h"

namespace Vexmoor::test {
namespace {

Bytes RangeList(const std::vector<RangeFields>& ranges) {
  Bytes bytes = Bytes().I32(static_cast<int>(ranges.size()));
  for (const RangeFields& range : ranges) bytes.F64(range.low).F64(range.high);
  return bytes;
}

// `PadTo` counts from the start of the block, so each step relies on those before it. The block is
// 24 bytes long at first, then 32 from revision 31, 40 from 48, 80 from 54, 120 from 62, 128 from
// 63 and 136 from 65.
Bytes EventBlock(WORD revision, const ScanEventFields& fields) {
  Bytes bytes = Bytes().I8(1);
  // These three bytes go in before the older ones and shift them: the MS order moves from offset 3
  // to offset 6.
  if (revision >= 30) bytes.I8(0).I8(2).I8(1);
  bytes.I8(1).I8(0).I8(static_cast<std::int8_t>(fields.msOrder)).I8(0).I8(1).I8(1);
  bytes.I8(fields.dependent ? 1 : 0).I8(3).PadTo(24);
  if (revision >= 31) bytes.I8(4).PadTo(28).I32(fields.scanTypeIndex);
  if (revision >= 48) bytes.I8(0).PadTo(36).I32(2);
  if (revision >= 54) {
    bytes.I8(4).I8(2).I8(1).I8(2).I8(1).I8(1).I8(2).PadTo(56).I8(2).PadTo(72).I8(2).I8(2).PadTo(80);
  }
  if (revision >= 62) bytes.PadTo(88).I8(2).PadTo(104).I8(2).PadTo(120);
  if (revision >= 63) bytes.I8(0).I8(0).I8(1).I8(4).PadTo(128);
  if (revision >= 65) bytes.PadTo(136);
  return bytes;
}

// Settings are 4 bytes wide here, not one as in an event. The block grows from 28 bytes to 32, 56,
// 64, 72, 136, 176, 192 and finally 224 at revision 65.
Bytes FilterBlock(WORD revision) {
  Bytes bytes = Bytes().I32(0).I32(1).I32(2).I32(2).I32(2).I32(0).I32(1);
  if (revision >= 14) bytes.I32(2);
  if (revision >= 25) bytes.I32(3).I32(2).I32(1).PadTo(56);
  if (revision >= 31) bytes.I32(4).I32(-1);
  if (revision >= 48) bytes.I32(2).I32(4);
  if (revision >= 54) {
    bytes.I32(4).I32(2).I32(2).I32(2).I32(2).I32(2).I32(1).PadTo(112).I32(1).PadTo(128).I32(2).I32(
        2);
  }
  if (revision >= 62) bytes.PadTo(144).I32(2).PadTo(160).I32(2).PadTo(176);
  if (revision >= 63) bytes.I32(2).I32(2).I32(2).I32(4);
  if (revision >= 65) bytes.I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).U32(0);
  return bytes;
}

}  // namespace

// A reaction takes 24 bytes before revision 31, then 32, 48 from revision 65 and 56 from 66.
Bytes ReactionBytes(WORD revision, const ReactionFields& fields) {
  Bytes bytes = Bytes().F64(fields.mass).F64(fields.width).F64(fields.energy);
  if (revision >= 31) bytes.U32(fields.word).I32(1);
  if (revision >= 65) bytes.F64(fields.mass - 1).F64(fields.mass + 1);
  if (revision >= 66) bytes.F64(0.25);
  return bytes;
}

// With the default fields, revision 31 gives 32 bytes of settings, 4 for no reactions, 20 for one
// range, 4 for no calibrators and two zero words: 68 bytes.
Bytes ScanEventBytes(WORD revision, const ScanEventFields& fields) {
  Bytes bytes = EventBlock(revision, fields).I32(static_cast<int>(fields.reactions.size()));
  for (const ReactionFields& reaction : fields.reactions)
    bytes.Append(ReactionBytes(revision, reaction));
  bytes.Append(RangeList(fields.ranges)).I32(static_cast<int>(fields.calibrators.size()));
  for (const double calibrator : fields.calibrators) bytes.F64(calibrator);
  bytes.I32(0).I32(0);
  if (revision >= 65) bytes.String(fields.name);
  return bytes;
}

Bytes FilterBytes(WORD revision) {
  Bytes bytes = FilterBlock(revision).I32(1).F64(445.12).Append(RangeList({{120.0, 900.0}}));
  if (revision >= 25) bytes.I32(0).I32(0);
  // One energy and one word for the single mass above. The word 0xA differs from the 0xB of
  // `ReactionFields` only in its lowest bit.
  if (revision >= 31) bytes.I32(1).F64(35.0).I32(1).U32(0xA).I32(0);
  if (revision >= 65) bytes.String(u"").I32(0).I32(0);
  return bytes;
}

CFilter FilterFrom(const CString& text, int massPrecision) {
  CVX_FilterStruct parsed;
  // A failed parse marks the test as failed but does not stop it, so a filter is returned in any
  // case.
  EXPECT_EQ(parsed.ParseFilterStructString(text, massPrecision), 1) << text;
  CFilter filter;
  parsed.ToCFilter(&filter);
  return filter;
}

CScanEvent EventFrom(const CString& text) {
  const CFilter filter = FilterFrom(text, 5);
  CScanEvent event;
  event.IsValid(1);
  event.MassAnalyzer(filter.MassAnalyzer());
  event.ScanTypeIndex(filter.ScanTypeIndex());
  event.Polarity(filter.Polarity());
  event.DataType(filter.ScanData());
  event.IonizationMode(filter.IonizationMode());
  event.ScanType(filter.ScanType());
  event.MSOrder(static_cast<SFMSOrder>(filter.MSOrder()));
  // A filter can leave this setting open, while the event needs a definite one, so whatever is not
  // On becomes Off. The next line does the same.
  event.DepDataFlag(filter.Dependent() == SFDep::On ? SFDep::On : SFDep::Off);
  event.Multiplex(filter.Multiplex() == SFMultiplex::On ? SFMultiplex::On : SFMultiplex::Off);
  event.NumReactions(filter.NumMasses());
  for (int i = 0; i < filter.NumMasses(); ++i) {
    event.Reaction(i).PrecursorMass(filter[i]);
    event.Reaction(i).CollisionEnergy(filter.PrecursorEnergy(i));
    // Filter and event use the bit `kFilterAnyEnergy` in opposite senses; the exclusive or flips
    // it and keeps the other bits.
    event.Reaction(i).CollisionEnergyValidEx(filter.PrecursorEnergyIsValidEx(i) ^ kFilterAnyEnergy);
  }
  event.NumMassRanges(filter.NumMassRanges());
  for (int i = 0; i < filter.NumMassRanges(); ++i) event.Range(i) = filter.Range(i);
  return event;
}

}  // namespace Vexmoor::test
