/*
 * Builds the contents of sequence, quantitation, results and calibration documents by nesting
 * smaller records. Lists are written as a count and then their records, and mostly hold one or
 * two. A document inside another brings its own header and revision, so old and new layouts can be
 * mixed in one file. Sample rows come from the raw file builders, and components, peaks and
 * options from those of the processing method, which keeps shared records alike wherever they
 * occur.
 */
#include "support/results_bytes.h"

#include "support/documents.h"
#include "support/proc_method_bytes.h"
#include "support/raw_bytes.h"

namespace Vexmoor::test {

Bytes StoredAuditTrail(WORD revision) {
  return Bytes().I32(1).Zeros(revision < 25 ? 112 : 120).String(u"approved");
}

Bytes StoredSequenceInfo(WORD revision, int bracketType) {
  Bytes bytes = Bytes().I32(9).I32(bracketType).I32(3);
  // Rising values, 100 to 119 before revision 25 and 100 to 120 from then on, show a reader that
  // is off by one.
  for (int i = 0; i < (revision < 25 ? 20 : 21); ++i) bytes.I16(static_cast<std::int16_t>(100 + i));
  if (revision >= 25) {
    // Runs from 20 down to 0, so the stored order differs from the natural one. The counter must
    // be signed for the loop to end.
    for (std::int16_t position = 20; position >= 0; --position) bytes.I16(position);
  }
  if (revision >= 42) bytes.I32(5);
  for (const auto* label : {u"l0", u"l1", u"l2", u"l3", u"l4"}) bytes.String(label);
  if (revision >= 25) bytes.String(u"tray");
  if (revision >= 58) bytes.Zeros(14 * sizeof(DWORD)).String(u"last");
  return bytes;
}

Bytes SequenceContent(WORD revision, int bracketType) {
  Bytes bytes = StoredSequenceInfo(revision, bracketType);
  return bytes.I32(1).Append(StoredSeqRow(revision)).Append(StoredAuditTrail(revision));
}

Bytes StoredFindCandidate(std::u16string_view name) {
  Bytes bytes;
  // Eight different values, 1 to 8, so that two swapped fields do not go unnoticed.
  for (int i = 1; i <= 8; ++i) bytes.F64(i);
  return bytes.String(name);
}

Bytes StoredQualifierIon(std::u16string_view name) {
  // The three single bytes are padded to 296, which puts the two doubles that follow on a multiple
  // of eight.
  return FilledBlock(288).Put(72, 77.0).U8(1).U8(0).U8(0xFE).PadTo(296).F64(40).F64(5).String(name);
}

Bytes StoredResultsRowBlock(WORD revision, int sequenceIndex) {
  // Fields without a value of their own hold 9. `sequenceIndex` lands at byte 112, and the block
  // has 144 bytes, or 152 from revision 61.
  Bytes bytes = FilledBlock(100, 9).I32(3).I32(1).I32(9).I32(sequenceIndex).I32(9);
  bytes.I32(1).I32(0).I32(0).I32(0).I32(1).I32(0);
  return revision >= 61 ? bytes.I64(9) : bytes;
}

Bytes StoredResultsRow(WORD revision, int sequenceIndex) {
  Bytes bytes = StoredResultsRowBlock(revision, sequenceIndex);
  bytes.I32(3).Append(StoredComponent(revision, u"adjusted"));
  bytes.I32(3).Append(StoredPeak(revision, u"peak"));
  bytes.String(u"caffeine").String(u"c.raw").String(u"low");
  if (revision >= 59) bytes.String(u"Sample 7").String(u"id7").String(u"ng");
  if (revision >= 29) {
    // The two candidates are stored as "z" before "y", so a reader that sorted them by name would
    // be noticed.
    bytes.I32(3)
        .I32(2)
        .Append(StoredFindCandidate(u"z"))
        .Append(StoredFindCandidate(u"y"))
        .I32(0)
        .I32(0);
    bytes.I32(3).I32(0).I32(0).I32(1).Append(StoredQualifierIon(u"138"));
  }
  return bytes;
}

Bytes StoredQuanComponent(WORD revision, std::u16string_view name) {
  Bytes bytes = FilledBlock(16).Append(StoredComponent(revision, name)).I32(4);
  // Four groups follow, numbered by type. The first three have no rows and no indexes; the last
  // has one row and one index, and both name sequence row 7.
  for (int type = 0; type < 3; ++type) bytes.I32(type).I32(0).I32(0);
  bytes.I32(3).I32(1).Append(StoredResultsRow(revision, 7)).I32(1).I32(7);
  bytes.I32(0).I32(1).I32(0);
  if (revision >= 61) bytes.I32(1).I32(3).I32(1).I32(2).I32(44).I32(0);
  return bytes;
}

Bytes StoredQuanInfo(WORD revision) {
  // Filled with 3, unlike the blocks of 2 that follow in `QuanContent`, so that reading across the
  // border shows.
  return FilledBlock(revision < 16 ? 120 : revision < 61 ? 208 : 224, 3).String(u"caffeine");
}

Bytes QuanContent(WORD revision) {
  Bytes bytes = StoredQuanInfo(revision);
  bytes.Append(StoredOptions(revision)).Append(StoredStandardReport(revision));
  bytes.U32(0x8000'007E).U32(11).U32(0x2'0010).U32(12);
  bytes.I32(1).Append(StoredQuanComponent(revision, u"caffeine"));
  bytes.I32(1).Append(StoredSeqRow(revision));
  if (revision >= 16) bytes.Append(FilledBlock(16));
  return bytes.Append(StoredAuditTrail(revision));
}

// `revision` shapes the bracket itself, while `quantitationRevision` goes into the inner header
// and shapes all that follows it. The two need not agree.
Bytes StoredBracket(WORD revision, WORD quantitationRevision) {
  Bytes bytes = Bytes().I32(2).I32(6).I32(1).I32(4).I32(5).I32(8);
  if (revision >= 28) bytes.I32(1).Append(StoredComponent(revision, u"theine"));
  bytes.I32(2).I32(30).I32(31).I32(1).I32(2).I32(10).I32(5);
  return bytes.Append(HeaderBytes(64, quantitationRevision))
      .Append(QuanContent(quantitationRevision));
}

Bytes VQNContent(WORD revision, const std::vector<WORD>& quantitationRevisions,
                 WORD sequenceRevision) {
  Bytes bytes = Bytes().I32(0).I32(3).Append(StoredQuanInfo(revision));
  // The list sets both the count and the brackets, one for each revision in it. An empty list
  // gives a count of 0, and the sequence follows at once.
  bytes.I32(static_cast<int>(quantitationRevisions.size()));
  for (const WORD child : quantitationRevisions) bytes.Append(StoredBracket(revision, child));
  bytes.Append(HeaderBytes(2, sequenceRevision)).Append(SequenceContent(sequenceRevision, 2));
  return bytes.Append(StoredAuditTrail(revision));
}

Bytes RsltContent(WORD revision, WORD methodRevision) {
  Bytes bytes = StoredSeqRow(revision);
  bytes.I32(2).I32(0).I32(2).Append(StoredPeak(revision, u"a")).Append(StoredPeak(revision, u"b"));
  if (revision >= 25) {
    bytes.I32(2).I32(1).Append(StoredFindCandidate(u"c")).I32(0);
    bytes.I32(5).Zeros(4 * sizeof(DWORD)).I32(1).Append(StoredQualifierIon(u"i"));
    bytes.U8(0).U8(0).U8(7).U8(0);
  }
  // The method is read by the revision in its own header, so its content must be built with the
  // same one.
  bytes.Append(HeaderBytes(4, methodRevision)).Append(ProcMethodContent(methodRevision));
  bytes.Append(StoredAuditTrail(revision));
  // Revisions 0 and 1 end with the audit trail.
  if (revision < 2) return bytes;
  // From revision 7 on, the sizes 20, 804, 1840 and 1856 change at 25, 64 and 65. The last three
  // are also those of the controller table in `LeadingRecords`.
  bytes.Zeros(revision < 7    ? 4
              : revision < 25 ? 20
              : revision < 64 ? 804
              : revision < 65 ? 1840
                              : 1856);
  bytes.String(u"Study").Zeros(4 * sizeof(DWORD));
  return revision >= 7 ? bytes.String(u"LAB1") : bytes;
}

// `revision` affects only the peak; the two runs of 112 zeros keep their size in all revisions.
Bytes StoredCalibrationData(WORD revision, std::u16string_view name, double amount) {
  Bytes bytes = Bytes().String(name);
  bytes.I32(1).Zeros(112).F64(amount).I32(1).I32(0).Append(StoredPeak(revision, name));
  bytes.String(u"std.raw").String(u"low");
  return bytes.I32(1).Zeros(112).F64(1).F64(2).F64(3).F64(4).F64(5).String(u"ions.raw");
}

Bytes CalibrationContent(WORD revision) {
  Bytes bytes = Bytes().I32(1).Append(StoredCalibrationData(revision, u"caffeine", 2.5));
  return bytes.Append(StoredAuditTrail(revision));
}

}  // namespace Vexmoor::test
