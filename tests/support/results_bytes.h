// Sequences, quantitations, brackets, results and calibration files, built by hand as each revision
// stored them. A `...Content` is what follows the header of a small valid document.
#pragma once

#include <vector>

#include "support/bytes.h"

namespace Vexmoor::test {

/// One entry with the comment "approved".
Bytes StoredAuditTrail(WORD revision);

/// Row number 9, column configuration 3, widths 100, 101, ..., positions 20, 19, ..., processing
/// mode 5, labels "l0" to "l4", the tray "tray" and the extended label 14 "last".
Bytes StoredSequenceInfo(WORD revision, int bracketType = 4);
/// That record, one `StoredSeqRow` and the audit trail.
Bytes SequenceContent(WORD revision, int bracketType = 4);

/// Its eight numbers are 1 to 8.
Bytes StoredFindCandidate(std::u16string_view name);
/// Area 77, flag bytes 1, 0 and 0xFE, ratio 40 and window 5.
Bytes StoredQualifierIon(std::u16string_view name);

/// The block of an unknown's result with the user's peak type, whose client bytes are filled.
/// The flags say that it has only a user's component and a method's peak.
Bytes StoredResultsRowBlock(WORD revision, int sequenceIndex);
/// That row, of "c.raw"; from revision 29 with two candidates in slot 0 and an ion in slot 2.
Bytes StoredResultsRow(WORD revision, int sequenceIndex);
/// A target with that one row, of sample 7, and from revision 61 a sort item for it.
Bytes StoredQuanComponent(WORD revision, std::u16string_view name);
/// A filled block, and the component "caffeine".
Bytes StoredQuanInfo(WORD revision);
/// The component "caffeine", one `StoredSeqRow` and the audit trail.
Bytes QuanContent(WORD revision);

/// Rows 2 to 6 with two selected samples and one listed; from revision 28 the component "theine".
Bytes StoredBracket(WORD revision, WORD quantitationRevision);
/// Bracket 0 in use, a bracket for each revision of a quantitation, a sequence and the audit trail.
Bytes VQNContent(WORD revision, const std::vector<WORD>& quantitationRevisions,
                 WORD sequenceRevision);
inline Bytes VQNContent(WORD revision) { return VQNContent(revision, {revision}, revision); }

/// The peaks "a" and "b" in slot 1; from revision 25 a candidate "c" in slot 0, an ion "i" in slot
/// 4 and the flag bytes 0, 0, 7, 0; a method; from revision 2 the user label 0 "Study".
Bytes RsltContent(WORD revision, WORD methodRevision);
inline Bytes RsltContent(WORD revision) { return RsltContent(revision, revision); }

/// One replicate table, of the amount `amount` in "std.raw", and one ion-ratio table.
Bytes StoredCalibrationData(WORD revision, std::u16string_view name, double amount);
/// "caffeine" with the amount 2.5, and the audit trail.
Bytes CalibrationContent(WORD revision);

}  // namespace Vexmoor::test
