/*
 * Pins down the stored bytes of reactions, ranges, scan events and their lists. The tests build
 * byte images by hand, load them at a chosen revision and compare both the getters and the bytes
 * saved again, which are in the current layout whatever was read. Loading often goes into an
 * object already in use, so that a field the reader fails to reset shows up. The last tests carry
 * this on to lists, which are addressed by segment and position, to mapped windows and to compound
 * file streams.
 */
#include <gtest/gtest.h>

#include "support/compound_files.h"
#include "support/records.h"
#include "support/scan_events.h"
#include "support/world.h"
#include "vexmoor/core/map_file_window.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/scanevent/mi_pair.h"
#include "vexmoor/scanevent/scan_event_list.h"

namespace Vexmoor::test {
namespace {

// Each revision is read over a record with another mass and activation word, so a value left
// behind would appear in the saved bytes. The rest column holds what follows the first 24 bytes in
// the current layout of 56. Revision 30 ends before the activation word, which then becomes 1;
// revisions 31 to 64 store the word but not the fields after it, which become zero; 65 lacks only
// the last double.
TEST(Reaction, ReadsEveryRevisionOverAUsedRecordAndSavesTheCurrentOne) {
  const Bytes front = Bytes().F64(445.12).F64(2.0).F64(35.0);
  const struct {
    WORD revision;
    int size;
    Bytes rest;
  } cases[] = {
      {30, 24, Bytes().U32(1).PadTo(32)},
      {31, 32, Bytes().U32(0xB).PadTo(32)},
      {64, 32, Bytes().U32(0xB).PadTo(32)},
      {65, 48, Bytes().U32(0xB).I32(1).F64(444.12).F64(446.12).F64(0.0)},
      {66, 56, Bytes().U32(0xB).I32(1).F64(444.12).F64(446.12).F64(0.25)},
  };
  for (const auto& [revision, size, rest] : cases) {
    auto reaction = Loaded<CMSReaction>(ReactionBytes(66, {.mass = 9, .word = 0x1009}));
    EXPECT_EQ(reaction.OnConvert(ReactionBytes(revision), 0, 1, revision), size);
    // The size follows from the revision alone, so an empty view is enough.
    EXPECT_EQ(reaction.GetObjSizeForOffset({}, 0, revision), size);
    EXPECT_EQ(Saved(reaction), Bytes(front).Append(rest)) << revision;
  }
}

// One word holds three things: bit 0 says whether the energy is valid, the activation type starts
// at bit 1, and 0x1000 marks a further activation. HCD is 5, so a valid energy with HCD and the
// mark gives 1 + 0xA + 0x1000 = 0x100B. A mark of 7 is stored as 1.
TEST(Reaction, SettersShareTheActivationWord) {
  CMSReaction reaction;
  EXPECT_EQ(Saved(reaction), Bytes().F64(50).F64(1).F64(25).U32(1).PadTo(56));
  reaction.MultipleActivation(7);
  reaction.ActivationType(RActivation::HCD);
  EXPECT_EQ(reaction.CollisionEnergyValidEx(), 0x100BU);
  EXPECT_EQ(reaction.MultipleActivation(), 1);
  reaction.CollisionEnergyValid(0);
  EXPECT_EQ(reaction.CollisionEnergyValidEx(), 0x100AU);
  // Setting the type keeps only bit 0 and 0x1000 of the old word. From all ones, CID, which is 0,
  // therefore leaves 0x1001.
  reaction.CollisionEnergyValidEx(0xFFFFFFFF);
  reaction.ActivationType(RActivation::CID);
  EXPECT_EQ(reaction.CollisionEnergyValidEx(), 0x1001U);
}

TEST(RangesAndPairs, AreTwoDoublesComparedAsStored) {
  EXPECT_EQ(Saved(CMassRange()), Bytes().F64(50).F64(2000));
  EXPECT_EQ(Saved(CMIPair()), Bytes().Zeros(16));
  EXPECT_EQ(Loaded<CMIPair>(Bytes().F64(1.5).F64(7), 1), CMIPair(1.5, 7));
  // The two zeros are equal as doubles but differ in their sign bit, and the comparison is of the
  // stored bits.
  EXPECT_NE(CMassRange(0.0, 10), CMassRange(-0.0, 10));
}

/// A block in which every setting holds its own offset, or in the last bytes the offset less 100.
Bytes NumberedBlock() {
  Bytes block;
  // A signed byte ends at 127, so offset 128 is written as 28 and offset 135 as 35.
  for (int offset = 0; offset < 136; ++offset)
    block.I8(static_cast<std::int8_t>(offset < 128 ? offset : offset - 100));
  // The wider settings are written over the numbered bytes: doubles at these six offsets, then
  // 32-bit integers at 28 and 36.
  for (const std::size_t offset : {16U, 48U, 64U, 80U, 96U, 112U})
    block.Put(offset, static_cast<double>(offset));
  return block.Put(28, 28).Put(36, 36);
}

// Turns enums, flags and doubles into ints, so that unlike settings can be compared in one list
// and a failure shows them all.
template <class... Values>
std::vector<int> Numbers(Values... values) {
  return {static_cast<int>(values)...};
}

// After the block of 136 bytes come five lists, each behind its count: reactions, mass ranges,
// calibrators, source fragmentation values and their mass ranges. The name ends the record. The
// numbers 1 to 7 in the lists show which getter reads which place.
TEST(ScanEventStorage, EverySettingAndListLiesAtItsPlace) {
  Bytes bytes = NumberedBlock().I32(1).Append(ReactionBytes()).I32(1).F64(1).F64(2);
  bytes.I32(1).F64(3).I32(2).F64(4).F64(5).I32(1).F64(6).F64(7).String(u"caffeine");
  const auto e = Loaded<CScanEvent>(bytes);

  EXPECT_EQ(Numbers(e.IsValid(), e.IsCustom(), e.Corona(), e.Detector(), e.Polarity(), e.DataType(),
                    e.MSOrder(), e.ScanType(), e.SourceFragmentation(), e.TurboScanMode(),
                    e.DepDataFlag(), e.IonizationMode(), e.DetectorValue(),
                    e.SourceFragmentationType(), e.ScanTypeIndex(), e.Wideband(), e.AccurateMass()),
            Numbers(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 24, 28, 32, 36));
  EXPECT_EQ(Numbers(e.MassAnalyzer(), e.SectorScan(), e.Lock(), e.FreeRegion(), e.Ultra(),
                    e.Enhanced(), e.MultiPhotonDissociation(), e.MultiPhotonDissociationValue(),
                    e.ElectronCaptureDissociation(), e.ElectronCaptureDissociationValue(),
                    e.PhotoIonization(), e.PulsedQDissociation(), e.PulsedQDissociationValue(),
                    e.ElectronTransferDissociation(), e.ElectronTransferDissociationValue(),
                    e.HigherenergyCiD(), e.HigherenergyCiDValue()),
            Numbers(40, 41, 42, 43, 44, 45, 46, 48, 56, 64, 72, 73, 80, 88, 96, 104, 112));
  EXPECT_EQ(Numbers(e.SupplementalActivation(), e.MultiStateActivation(), e.CompensationVoltage(),
                    e.CompensationVoltageType(), e.Multiplex(), e.Param_A(), e.Param_B(),
                    e.Param_F(), e.Param_K(), e.Param_R(), e.Param_V()),
            Numbers(120, 121, 122, 123, 124, 125, 126, 127, 28, 29, 30));
  // Compensation voltages share the list of the source fragmentation values: its first entry, 4,
  // is read through one getter and its second, 5, through the other.
  EXPECT_EQ(Numbers(e.Reaction(0).CollisionEnergy(), e.Range(0).HighMass(), e.MassCalibrator(0),
                    e.SourceFragmentationValue(0), e.CompensationVoltageValue(1),
                    e.SourceFragmentationMassRange(0).LowMass()),
            Numbers(35, 2, 3, 4, 5, 6));
  EXPECT_EQ(e.Name(), u"caffeine");
  // The comparison also covers bytes that no getter above reads, such as those at 12 to 15, so
  // these must survive loading and saving.
  EXPECT_EQ(Saved(e), bytes);
  EXPECT_THROW(e.Reaction(1), std::invalid_argument);
}

TEST(ScanEventStorage, ANewEventKnowsNothing) {
  // The six zero counts after the block are those of the five lists and the length of the empty
  // name. Only the scan type index is -1.
  Bytes bytes = Bytes().Zeros(136 + 6 * 4).Put(28, -1);
  // For these settings 2 means that nothing is known. The settings listed after them have unknown
  // values of their own, such as 6 for the mass analyzer at offset 40.
  for (const std::size_t offset :
       {2U,  4U,  5U,   8U,   9U,   10U,  32U,  36U,  41U,  42U,  43U,  44U,  45U, 72U,
        73U, 88U, 104U, 120U, 121U, 122U, 124U, 125U, 126U, 127U, 128U, 129U, 130U}) {
    bytes.Put<std::int8_t>(offset, 2);
  }
  const std::pair<std::size_t, std::int8_t> others[] = {{3, 1},  {7, 5},  {11, 10}, {24, 4},
                                                        {40, 6}, {46, 1}, {56, 1},  {123, 4}};
  for (const auto& [offset, value] : others) bytes.Put(offset, value);
  EXPECT_EQ(Saved(CScanEvent()), bytes);
}

// The event starts out with the numbered block and the name "old", so a setting that is not reset
// would still show its offset. Equal sizes do not mean equal contents: revisions 50 and 51 both
// have 40 bytes, but only from 51 on is the accurate mass read from offset 36.
TEST(ScanEventStorage, OlderRevisionsLeaveUnknownWhatTheyLack) {
  const std::pair<WORD, int> sizes[] = {{30, 24},  {31, 32},  {47, 32}, {48, 40}, {50, 40},
                                        {51, 40},  {53, 40},  {54, 80}, {61, 80}, {62, 120},
                                        {63, 128}, {64, 128}, {65, 136}};
  for (const auto& [revision, size] : sizes) {
    SCOPED_TRACE(revision);
    // The 20 zero bytes are the counts of five empty lists. A name follows only from revision 65
    // on.
    Bytes bytes = NumberedBlock().First(static_cast<std::size_t>(size)).Zeros(20);
    if (revision >= 65) bytes.String(u"new");
    auto e = Loaded<CScanEvent>(NumberedBlock().Zeros(20).String(u"old"));
    EXPECT_EQ(e.OnConvert(bytes, 0, 1, revision), static_cast<int>(bytes.size()));

    // Gives the stored number from the revision that introduced a setting, and before it the value
    // for a setting that is absent. This need not be the value in a new event: a missing source
    // fragmentation type becomes 1, where a new event has 4.
    const auto since = [at = revision](WORD first, int stored, int otherwise) {
      return at >= first ? stored : otherwise;
    };
    EXPECT_EQ(Numbers(e.SourceFragmentationType(), e.ScanTypeIndex(), e.Wideband(),
                      e.AccurateMass(), e.MassAnalyzer(), e.ElectronCaptureDissociation(),
                      e.PulsedQDissociation(), e.HigherenergyCiD(), e.CompensationVoltageType(),
                      e.Multiplex(), e.Param_F(), e.Param_V()),
              Numbers(since(31, 24, 1), since(31, 28, -1), since(48, 32, 2), since(51, 36, 2),
                      since(54, 40, 6), since(54, 56, 1), since(62, 73, 2), since(62, 104, 2),
                      since(63, 123, 4), since(65, 124, 2), since(65, 127, 2), since(65, 30, 2)));
    EXPECT_EQ(e.Name(), revision >= 65 ? u"new" : u"");
    // Saving writes the full block even after a short one was read. The name takes 4 bytes for its
    // length and 2 for each character, so "new" takes 10.
    EXPECT_EQ(Saved(e).size(), 136 + 20 + (revision >= 65 ? 10U : 4U));
  }
}

// In revision 29 a single byte stands where two flags are now, and there is no corona or detector.
// The 3 sets both flags to 1, corona and detector become 2 and 1 as in a new event, and the eight
// settings after them move up three places. The order -1 thus goes from offset 3 to offset 6. The
// double at 16 stays where it is.
TEST(ScanEventStorage, TheFirstLayoutIsRearrangedOnce) {
  Bytes bytes = Bytes().U8(3).I8(1).I8(0).I8(-1).I8(3).I8(0).I8(1).I8(1).I8(4).PadTo(16).F64(2.5);
  bytes.I32(1).Append(ReactionBytes(29)).Zeros(16);
  const auto e = Loaded<CScanEvent>(bytes, 29);
  EXPECT_EQ(e.GetObjSizeForOffset(bytes, 0, 29), static_cast<int>(bytes.size()));
  EXPECT_EQ(Saved(e).First(24), Bytes()
                                    .I8(1)
                                    .I8(1)
                                    .I8(2)
                                    .I8(1)
                                    .I8(1)
                                    .I8(0)
                                    .I8(-1)
                                    .I8(3)
                                    .I8(0)
                                    .I8(1)
                                    .I8(1)
                                    .I8(4)
                                    .PadTo(16)
                                    .F64(2.5));
  EXPECT_EQ(e.MSOrder(), SFMSOrder::Parent);
}

// Measuring and reading must agree on where a record ends, or the next one would be read from the
// wrong place. The record starts at the odd offset 3 and has other bytes after it, which must not
// be counted.
TEST(ScanEventStorage, SteppingOverAnEventAgreesWithReadingIt) {
  for (const WORD revision : std::initializer_list<WORD>{29, 30, 31, 54, 64, 65, 66}) {
    SCOPED_TRACE(revision);
    const Bytes stored = ScanEventBytes(
        revision, {.msOrder = 3, .reactions = {{}, {}}, .calibrators = {1, 2, 3}, .name = u"x"});
    const Bytes file = Bytes().Zeros(3).Append(stored).Zeros(9);
    EXPECT_EQ(CScanEvent::StoredBytes(file, 3, revision), stored.size());
    CScanEvent event = Loaded<CScanEvent>(stored, revision);
    EXPECT_EQ(event.GetObjSizeForOffset(file, 3, revision), static_cast<int>(stored.size()));
    EXPECT_EQ(event.IonizationMode(), SFIonizationMode::ESI);
    // Every shorter length is tried, so a cut inside the block, a count, a list or the name has to
    // be noticed both when measuring and when reading.
    for (std::size_t cut = 0; cut < stored.size(); ++cut) {
      EXPECT_THROW(CScanEvent::StoredBytes(stored.First(cut), 0, revision), CCorruptFileException);
      EXPECT_THROW(event.OnConvert(stored.First(cut), 0, 1, revision), CCorruptFileException);
    }
  }
  // The count of reactions is at offset 136, directly after the block; a negative one is refused.
  EXPECT_THROW(CScanEvent::StoredBytes(ScanEventBytes().Put(136, -1), 0, 66),
               CCorruptFileException);
}

// An event that is read into again and again should not allocate each time. Equal addresses before
// and after a smaller event is read show that the buffers stayed, and the saved bytes show that
// none of the old contents did.
TEST(ScanEventStorage, AScratchEventKeepsItsMemory) {
  const Bytes large = ScanEventBytes(
      66, {.msOrder = 2, .reactions = {{}, {}}, .name = u"a name too long to be held inline"});
  auto event = Loaded<CScanEvent>(large);
  const CMSReaction* reactions = event.Reactions().data();
  const char16_t* name = event.Name().GetString();
  event.OnConvert(ScanEventBytes(), 0, 1, 66);
  EXPECT_EQ(Saved(event), ScanEventBytes());
  EXPECT_EQ(event.Reactions().data(), reactions);
  EXPECT_EQ(event.Name().GetString(), name);
}

// An index has the segment in its upper 16 bits and the position in its lower 16. Inserting at
// 0x20002 into an empty list therefore creates segments 0 to 2 and, in the last, new events at
// positions 0 and 1. The second insertion replaces the one at position 1.
TEST(ScanEventLists, InsertionFillsGapsAndLookupsCreateNothing) {
  CMSScanEvents list;
  EXPECT_EQ(Saved(list), Bytes().I32(0));
  auto event = Loaded<CScanEvent>(ScanEventBytes());
  list.Insert(&event, 0x20002, 0);
  list.Insert(&event, 0x20001, 1);
  EXPECT_EQ(event.ScanTypeIndex(), 0x20001);
  EXPECT_THROW(list.Insert(&event, -1, 1), std::invalid_argument);
  // These are a negative index, an empty segment, a position just past the end, a segment just
  // past the end and the lowest int. Find answers with null where the subscript throws, and the
  // count checked afterwards shows that neither added an event.
  for (const int absent : {-1, 0, 0x20003, 0x30000, INT32_MIN}) {
    EXPECT_EQ(list.Find(absent), nullptr);
    EXPECT_THROW(list[absent], std::invalid_argument);
  }
  EXPECT_EQ(list.Find(0x20001), &list.Segment(2)[1]);
  EXPECT_EQ(list.NumScanEvents(), 3);
  EXPECT_EQ(Saved(list), Bytes()
                             .I32(3)
                             .I32(0)
                             .I32(0)
                             .I32(3)
                             .Append(Saved(CScanEvent()))
                             .Append(ScanEventBytes(66, {.scanTypeIndex = 0x20001}))
                             .Append(ScanEventBytes()));
}

// The same bytes are read from memory and, five bytes into a file, through a mapped window. The
// window's result counts only the bytes of the list, without the offset, and both lists must save
// alike.
TEST(ScanEventLists, ReadAnOlderRevisionFromAViewOrThroughAWindow) {
  const Bytes stored = Bytes()
                           .I32(2)
                           .I32(0)
                           .I32(2)
                           .Append(ScanEventBytes(54))
                           .Append(ScanEventBytes(54, {.msOrder = 2, .reactions = {{}}}));
  const auto list = Loaded<CMSScanEvents>(stored, 54);
  EXPECT_EQ(
      list[0x10001].GetScanEventString(),
      u"FTMS + ESI !sid !t !E !d !w !u Full !lock ms2 445.12@35.00 iw 2.00000 [100.00-1000.00]");

  Bytes().Zeros(5).Append(stored).ToFile(WorldPath("events"));
  const File file = File::Open(WorldPath("events"), File::Mode::Read);
  const CMapFileWindow window(&file, 0, file.Size(), true);
  CMSScanEvents windowed;
  EXPECT_EQ(windowed.OnConvertForLargeFile(&window, 5, 1, 54), std::ssize(stored));
  EXPECT_EQ(Saved(windowed), Saved(list));
}

// The list reports success but adds no bytes, and the filter adds only its block of 224. The event
// saved last therefore starts at 224, from where it is read back.
TEST(CompoundStreams, HoldAWholeEventButOnlyTheBlockOfAFilterAndNothingOfAList) {
  const Bytes stored = ScanEventBytes(66, {.msOrder = 2, .reactions = {{}}, .name = u"x"});
  auto event = Loaded<CScanEvent>(stored);
  CMSScanEvents list;
  list.Insert(&event, 0, 0);

  const Ref<IStorage> root = StorageWith();
  {
    // The inner scope releases the stream, which is open for exclusive writing, before the storage
    // is read below.
    Ref<IStream> stream;
    ThrowIfFailed(root->CreateStream(u"Data", kWriteExclusive, stream.Put()));
    EXPECT_EQ(list.OnSave(stream.Get()), 1);
    EXPECT_EQ(Loaded<CFilter>(FilterBytes()).OnSave(stream.Get()), 1);
    EXPECT_EQ(event.OnSave(stream.Get()), 1);
    CScanEvent read;
    EXPECT_EQ(read.OnConvert(stream.Get(), 224, 1, 66), std::ssize(stored));
    EXPECT_EQ(Saved(read), stored);
  }
  EXPECT_EQ(StreamsOf(*root).at("Data"), FilterBytes().First(224).Append(stored));
}

}  // namespace
}  // namespace Vexmoor::test
