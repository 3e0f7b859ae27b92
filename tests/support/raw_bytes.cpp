/*
 * Builds complete raw files in memory, with the positions that link their records. These depend on
 * the sizes of what comes before, so `PacketPos` first builds the leading records with zeros just
 * to measure them, and `BlockPos` adds the packets. The run header is made without positions,
 * which are put in as the records behind it are appended. MS files come from `StoredRawFile` in
 * two parts around the hole; `StoredUVFile` reuses the same leading records and run header for the
 * other devices.
 */
#include "support/raw_bytes.h"

#include <algorithm>
#include <cmath>

#include "support/stored_scans.h"

namespace Vexmoor::test {
namespace {

constexpr std::size_t kHeaderSize = 1356;

Bytes StoredEvent(WORD revision, double precursor) {
  // The order sits at byte 3 of the event before revision 30 and at byte 6 from then on.
  const std::uint8_t order = precursor > 0 ? 2 : 1;
  Bytes event;
  // Valid, positive, centroid, full scan, ESI.
  if (revision < 30) {
    event.U8(1).U8(1).U8(0).U8(order).U8(0).U8(2).U8(2).U8(2).U8(3).PadTo(24);
  } else {
    event.U8(1).U8(0).U8(2).U8(1).U8(1).U8(0).U8(order).U8(0).U8(2).U8(2).U8(2).U8(3).PadTo(24);
    event.U8(4).PadTo(28).I32(-1).U8(2).PadTo(36).I32(2);
    event.U8(6).U8(2).U8(2).U8(2).U8(2).U8(2).U8(1).PadTo(56).U8(1).PadTo(72).U8(2).U8(2);
    event.PadTo(88).U8(2).PadTo(104).U8(2).PadTo(120).U8(2).U8(2).U8(2).U8(4);
    while (event.size() < 131) event.U8(2);
    // The newest layout is built in full and cut to size, as older ones are beginnings of it:
    // revision 30 keeps 24 of the 136 bytes, revision 50 keeps 40 and revision 62 keeps 120.
    const std::size_t size = revision < 31   ? 24
                             : revision < 48 ? 32
                             : revision < 54 ? 40
                             : revision < 62 ? 80
                             : revision < 63 ? 120
                             : revision < 65 ? 128
                                             : 136;
    event = event.PadTo(136).First(size);
  }
  // The number of precursor records that follow: 0 for an MS scan, 1 for MS2.
  event.I32(order - 1);
  if (order == 2) {
    const std::size_t size = revision < 31 ? 24 : revision < 65 ? 32 : revision < 66 ? 48 : 56;
    // The four fields take 28 bytes. Before revision 31 the cut at 24 drops the last one; later
    // sizes add padding.
    event.Append(Bytes().F64(precursor).F64(1).F64(35).U32(1).PadTo(56).First(size));
  }
  event.I32(1).F64(50).F64(500).I32(0).I32(0).I32(0);
  if (revision >= 65) event.String(u"");
  return event;
}

Bytes StoredInstID(WORD revision) {
  Bytes id;
  id.I32(1);
  if (revision >= 45) id.I32(0);
  id.I32(0).String(u"Old trap").String(u"Standard").String(u"17").String(u"1.0").String(u"A");
  if (revision >= 32) id.String(u"");
  if (revision >= 37) id.String(u"m/z").String(u"counts");
  return id;
}

/// A generic data header of one 32-bit integer.
Bytes OneIntegerHeader(std::u16string_view label) {
  return Bytes().I32(1).I32(8).U32(0).String(label);
}

// Offsets count from the first packet, not from the start of the file. The default scans have 16,
// 8 and 24 bytes of packets, so their offsets are 0, 16 and 24. An entry takes 72 bytes, 80 from
// revision 64 and 88 from revision 65.
Bytes StoredIndex(WORD revision, const std::vector<IndexedScan>& scans) {
  Bytes index;
  std::int64_t offset = 0;
  int number = 0;
  for (const IndexedScan& scan : scans) {
    // From revision 64 this field stays 0 and the offset follows in 64 bits. The number is written
    // from 0 here and, once raised, from 1 below.
    index.U32(revision < 64 ? static_cast<std::uint32_t>(offset) : 0).I32(number).I32(-1);
    index.I32(++number).I32(scan.packetType).I32(scan.numberOfPackets);
    index.F64(scan.startTime).F64(scan.tic).F64(0).F64(0).F64(50).F64(500);
    if (revision >= 64) index.I64(offset);
    if (revision >= 65) index.I32(number).I32(0);
    offset += static_cast<std::int64_t>(scan.packets.size());
  }
  return index;
}

Bytes AllPackets(const std::vector<IndexedScan>& scans) {
  Bytes packets;
  for (const IndexedScan& scan : scans) packets.Append(scan.packets);
  return packets;
}

// The length does not depend on the two positions, which have a fixed width in each revision.
// `PacketPos` relies on this when it passes zeros.
Bytes LeadingRecords(const StoredRawFile& file, std::int64_t packetPos, std::int64_t blockPos,
                     int deviceType = 0) {
  const WORD revision = file.revision;
  Bytes bytes;
  bytes.U16(0xA101).Text(u"Meridane", 16).U16(8).U16(revision).PadTo(kHeaderSize);
  bytes.Append(StoredSeqRow(revision));
  if (revision >= 36) bytes.I32(1).I32(12).I32(96).I32(12).I32(8).I32(0).String(u"Plate");

  // Kept apart from `bytes` because `PadTo` counts from the start of the bytes it extends, and
  // these sizes are those of the table alone.
  Bytes table;
  table.I32(0).U16(2004).U16(3).PadTo(20).I32(file.tableInAcquisition);
  if (revision < 64) {
    table.U32(static_cast<std::uint32_t>(packetPos)).I32(1).I32(1);
    table.I32(deviceType).I32(0).I32(static_cast<std::int32_t>(blockPos)).PadTo(804);
  } else {
    table.U32(0)
        .I32(1)
        .I32(1)
        .PadTo(808)
        .I64(packetPos)
        .I32(deviceType)
        .I32(0)
        .I64(blockPos)
        .PadTo(1840);
  }
  if (revision >= 65) table.I64(-1).U32(0).PadTo(1856);
  table.String(u"Study").String(u"").String(u"").String(u"").String(u"").String(u"LAB3");
  return bytes.Append(table);
}

std::int64_t PacketPos(const StoredRawFile& file) {
  // The hole counts here but is not in the bytes, so positions are right only if the caller leaves
  // that gap in the file.
  return static_cast<std::int64_t>(LeadingRecords(file, 0, 0).size()) + file.hole;
}

std::int64_t BlockPos(const StoredRawFile& file) {
  return PacketPos(file) + static_cast<std::int64_t>(AllPackets(file.scans).size());
}

// Leaves zeros where `PutPosition` writes later. The narrow fields end at byte 7400, within the
// shortest header; the wide ones end at 7480, which the padding to 7576 covers from revision 64
// on.
Bytes RunHeaderWithoutPositions(const StoredRawFile& file) {
  const auto count = static_cast<int>(file.scans.size());
  Bytes run;
  run.PadTo(8).I32(1).I32(count).I32(1).I32(1).PadTo(48).F64(3010).F64(50).F64(500);
  // Without scans there is no first or last one to ask, so both times are 0.
  run.F64(count > 0 ? file.scans.front().startTime : 0);
  run.F64(count > 0 ? file.scans.back().startTime : 0);
  run.PadTo(584).I32(file.runInAcquisition).I32(0);
  for (int i = 0; i < 6; ++i) run.Text(file.streamFile, 260);
  run.F64(0.5).F64(10);
  for (int i = 0; i < 7; ++i) run.Text(file.streamFile, 260);
  run.PadTo(7376).I32(count).I32(count).I32(1).PadTo(7400);
  if (file.revision >= 40) run.I32(2).I32(2);
  if (file.revision >= 64) run.PadTo(7576);
  return run;
}

/// Stores a position in the run header's field of the revision's width.
void PutPosition(Bytes& run, WORD revision, std::size_t narrow, std::size_t wide,
                 std::int64_t position) {
  if (revision < 64) {
    // The type of the value decides how many bytes are overwritten, hence the cast. The field of
    // the other width keeps its zeros.
    run.Put(narrow, static_cast<std::int32_t>(position));
  } else {
    run.Put(wide, position);
  }
}

// Adds one scan to both `packets` and `index`, so calls must come in the order of `n`: the offset
// is whatever `packets` holds so far.
void AppendUVScan(Bytes& packets, Bytes& index, WORD revision, int deviceType, int n) {
  const bool isPDA = deviceType == 3;
  auto offset = static_cast<std::int64_t>(packets.size());
  if (isPDA) {
    packets.I32(10 * n).I32(10 * n + 1).I32(10 * n + 2);
    packets.Append(SpectrumIndexBytes(revision, offset, 200, 2, 1e6));
    // The third reading lies 8 bytes behind the first, after two integers of 4 bytes.
    packets.Append(SpectrumIndexBytes(revision, 8, 300, 1, 1e6));
    // The index entry of a PDA scan points past its 12 bytes of readings, to the spectrum index
    // records.
    offset += 12;
  } else {
    packets.F64(10 * n).F64(10 * n + 1);
  }
  const int packetType = isPDA ? 10 : deviceType == 1 ? 13 : 12;
  index.U32(revision < 64 ? static_cast<std::uint32_t>(offset) : 0).I32(n).I32(packetType);
  index.I32(isPDA ? 2 : 1).I32(isPDA ? 0 : 2).I32(1).F64(1 / 6.0);
  index.F64(n / 10.0).F64(200).F64(300).F64(100 * n);
  if (revision >= 64) index.I64(offset);
}

}  // namespace

Bytes StoredUVFile(WORD revision, int deviceType, std::int32_t statedOffset) {
  // Its default scans give only their count and times to this file; the packets are made below.
  const StoredRawFile file{.revision = revision};
  Bytes packets;
  Bytes index;
  for (int n = 1; n <= std::ssize(file.scans); ++n)
    AppendUVScan(packets, index, revision, deviceType, n);

  const std::int64_t start = PacketPos(file) + static_cast<std::int64_t>(packets.size());
  Bytes block = RunHeaderWithoutPositions(file);
  // The file position of the next byte to be appended to `block`. It has to be asked for just
  // before the record it should point to.
  const auto here = [&] { return start + static_cast<std::int64_t>(block.size()); };
  PutPosition(block, revision, 32, 7416, PacketPos(file));
  PutPosition(block, revision, 7396, 7472, statedOffset);
  block.Append(StoredInstID(revision)).Append(OneIntegerHeader(u"Lamp:"));
  PutPosition(block, revision, 36, 7424, here());
  block.F32(0.5F).I32(42);
  PutPosition(block, revision, 40, 7432, here());
  block.I32(0).F32(0.6F).String(u"Lamp is old");
  PutPosition(block, revision, 28, 7408, here());
  return LeadingRecords(file, 0, start, deviceType)
      .Append(packets)
      .Append(block)
      .Append(index)
      .I32(0);
}

// A packet has 8 bytes: the intensity above a zero byte, the whole mass, and its fraction in
// 65536ths. Mass 100.25 with intensity 10 becomes 2560, 100 and 16384.
IndexedScan LowResScan(double startTime, double precursor,
                       const std::vector<std::pair<double, int>>& massesAndIntensities) {
  IndexedScan scan;
  scan.startTime = startTime;
  scan.precursor = precursor;
  for (const auto& [mass, intensity] : massesAndIntensities) {
    scan.packets.U32(static_cast<std::uint32_t>(intensity) << 8);
    scan.packets.U16(static_cast<std::uint16_t>(mass));
    scan.packets.U16(static_cast<std::uint16_t>((mass - std::floor(mass)) * 65536));
    scan.tic += intensity;
    ++scan.numberOfPackets;
  }
  return scan;
}

Bytes StoredSeqRow(WORD revision) {
  Bytes row;
  // Before revision 25 the vial is in this fixed field. Later the field is empty and the vial
  // follows as a string.
  row.I32(0).I32(7).I32(2).Text(revision < 25 ? u"A:12" : u"", 6);
  row.F64(2.5).F64(1).F64(2).F64(3).F64(4);
  row.String(u"L1").String(u"Sample 7").String(u"id7").String(u"two\r\nlines");
  for (const auto* text : {u"u0", u"u1", u"u2", u"u3", u"u4"}) row.String(text);
  row.String(u"a.meth").String(u"b.pmd").String(u"c.raw").String(u"folder");
  if (revision >= 25) row.String(u"A:12").String(u"d.vexm");
  if (revision >= 41) row.String(u"4006381333931").I32(3);
  if (revision >= 58) {
    for (int i = 0; i < 15; ++i) row.String(i == 14 ? u"last" : u"");
  }
  return row;
}

Bytes StoredRawFile::Leading() const {
  return LeadingRecords(*this, PacketPos(*this), BlockPos(*this));
}

// The block starts behind the packets, and positions in it are absolute. Writing one into the run
// header does not change the length, so the order of steps matters only in this way: a position is
// noted right before its record is appended.
Bytes StoredRawFile::Rest() const {
  const std::int64_t start = BlockPos(*this);
  Bytes block = RunHeaderWithoutPositions(*this);
  const auto notePosition = [&](std::size_t narrow, std::size_t wide, std::int64_t position) {
    PutPosition(block, revision, narrow, wide, position);
  };
  const auto here = [&] { return start + static_cast<std::int64_t>(block.size()); };

  notePosition(32, 7416, PacketPos(*this));
  notePosition(7396, 7472, start);
  block.Append(StoredInstID(revision)).Append(OneIntegerHeader(u"Vacuum:"));
  notePosition(36, 7424, here());
  block.F32(0.5F).I32(42);
  notePosition(40, 7432, here());
  block.I32(0).F32(0.6F).String(u"Spray unstable");
  block.I32(0);  // no method events
  block.Append(OneIntegerHeader(u"Ions:")).Append(OneIntegerHeader(u"Lens:")).I32(-5);
  notePosition(28, 7408, here());
  block.Append(StoredIndex(revision, scans));
  notePosition(7368, 7448, here());
  block.I32(0);
  for (const IndexedScan& scan : scans) block.Append(StoredEvent(revision, scan.precursor));
  notePosition(7372, 7456, here());
  // One trailer block for each scan, in scan order: 10, 20 and 30 for the default file.
  for (std::size_t i = 1; i <= scans.size(); ++i) block.I32(static_cast<int>(10 * i));

  return AllPackets(scans).Append(block).I32(0);  // an empty audit trail
}

}  // namespace Vexmoor::test
