/*
 * Puts together a whole raw file of an old revision. `Build` appends the leading records, method,
 * tune data, packets, scan headers, status log and error log in this order, and enters the
 * positions of the last four in the run header on reaching them. `MethodPos` measures the same
 * leading records, so it agrees with where `Build` puts the method.
 */
#include "support/old_raw_bytes.h"

#include "support/documents.h"
#include "support/raw_bytes.h"

namespace Vexmoor::test {
namespace {

Bytes LeadingRecords(const OldRawFile& file) {
  const auto count = static_cast<int>(file.scans.size());
  Bytes run;
  // Three scans from 1 give 1 and 3 here; a run without scans has 0 as its last.
  run.PadTo(8).I32(file.firstScan).I32(count > 0 ? file.firstScan + count - 1 : 0);
  run.I32(static_cast<int>(file.statusLog.size())).I32(1);
  run.PadTo(48).F64(3000).F64(50).F64(400).F64(0.5).F64(1.5).I32(77).PadTo(584).I32(1).I32(0);
  run.String(u"packets.tmp").String(u"scans.tmp").String(u"status.tmp").String(u"errors.tmp");

  Bytes table = Bytes().I32(file.method.has_value());
  if (file.revision >= 7) table.U16(1997).U16(3).PadTo(20);
  table.String(u"Study").String(u"").String(u"").String(u"").String(u"");
  if (file.revision >= 7) table.String(u"LAB3");

  Bytes bytes = HeaderBytes(8, file.revision);
  return bytes.Append(run).Append(StoredSeqRow(file.revision)).Append(table).String(u"All is well");
}

}  // namespace

Bytes OldScanHeaderBytes(const OldScan& scan, std::uint32_t dataOffset, std::uint32_t packets) {
  Bytes bytes;
  const auto tenFrom = [&](float first, float step) {
    for (int i = 0; i < 10; ++i) bytes.F32(first + step * static_cast<float>(i));
  };
  bytes.F64(scan.tic).F32(50).F32(400).PadTo(20).U16(3).PadTo(24).I32(scan.time).PadTo(32);
  // The first number is above 2147483647, so it fits 32 bits only without a sign.
  bytes.U32(4'000'000'000).F32(200.5F).F32(12.5F);
  bytes.U8(scan.kind).U8(scan.turboCode).U8(scan.segment).U8(scan.event).F32(scan.sourceCid);
  bytes.U8(scan.dataFlags).U8(scan.polarity).PadTo(57).U8(scan.orderFlags);
  bytes.U8(scan.processingFlags).PadTo(60);
  for (const float value : scan.analog) bytes.F32(value);
  bytes.U8(200).PadTo(80).F32(0.75F).I32(scan.msOrder);
  tenFrom(300, -1);
  tenFrom(30, 1);
  bytes.PadTo(208);
  tenFrom(1, 1);
  return bytes.PadTo(280).U32(dataOffset).U32(packets);
}

Bytes OldStatusRecord(float time, int autosamplerState, int lcPumpState) {
  Bytes record = Bytes().I32(autosamplerState).U16(17).U16(2).I32(lcPumpState);
  while (record.size() < 328) record.F32(static_cast<float>(record.size()));
  // These places hold states and flags instead of floats, so they are put back to 0 after the loop
  // has filled them; the time then lands at 328.
  for (const std::size_t at : {52, 80, 112, 116, 132, 324}) record.Put(at, 0);
  return record.F32(time);
}

std::size_t OldRawFile::MethodPos() const { return LeadingRecords(*this).size(); }

Bytes OldRawFile::Build() const {
  Bytes file = LeadingRecords(*this);
  // To be called just before a part is appended: the size of the file so far is where that part
  // begins.
  const auto notePosition = [&](std::size_t field) {
    file.Put(kHeaderBytes + field, static_cast<std::uint32_t>(file.size()));
  };
  if (method) file.Append(FlatMethodBytes(revision, *method));
  file.I32(static_cast<int>(tuneData.size()));
  for (const StoredTuneData& tune : tuneData) file.Append(TuneDataBytes(revision, tune));

  notePosition(32);
  const std::size_t packetPos = file.size();
  // Headers are gathered apart, because they come behind the packets of the last scan, while their
  // offsets count from the first packet.
  Bytes headers;
  for (const OldScan& scan : scans) {
    const StoredScan stored =
        SampleScan(scan.packetType, revision, static_cast<std::int64_t>(file.size() - packetPos));
    file.Append(stored.bytes);
    headers.Append(OldScanHeaderBytes(scan, stored.index.DataOffset32,
                                      static_cast<std::uint32_t>(stored.index.NumberOfPackets)));
  }
  notePosition(28);
  file.Append(headers);
  notePosition(36);
  for (const Bytes& record : statusLog) file.Append(record);
  notePosition(40);
  return file.U32(9).F32(0.6F);
}

}  // namespace Vexmoor::test
