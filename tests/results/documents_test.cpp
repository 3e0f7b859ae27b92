// What all five kinds of document must do alike.
#include "results/helpers.h"
#include "support/faults.h"
#include "vexmoor/results/bracket/vqn_file.h"
#include "vexmoor/results/calibration_file.h"
#include "vexmoor/results/rslt_file.h"

namespace Vexmoor::test {
namespace {

// It has no body, so a kind listed in Kinds without a specialization does not compile. kType is
// the file type that goes into the header and chooses the extension.
template <class Document>
struct Sample;
template <>
struct Sample<CSequence> {
  static constexpr WORD kType = 2;
  static Bytes Content(WORD revision) { return SequenceContent(revision, 2); }
};
template <>
struct Sample<CRsltFile> {
  static constexpr WORD kType = 32;
  static Bytes Content(WORD revision) { return RsltContent(revision); }
};
template <>
struct Sample<CQuanFile> {
  static constexpr WORD kType = 64;
  static Bytes Content(WORD revision) { return QuanContent(revision); }
};
template <>
struct Sample<CCalibrationFile> {
  static constexpr WORD kType = 128;
  static Bytes Content(WORD revision) { return CalibrationContent(revision); }
};
template <>
struct Sample<CVQNFile> {
  static constexpr WORD kType = 512;
  static Bytes Content(WORD revision) { return VQNContent(revision); }
};

/// Blanks what a save stamps into the headers of embedded documents, but not their checksums.
Bytes WithoutStamps(Bytes content) {
  const Bytes signature = HeaderBytes(0).First(34);
  // Looks at every offset, since embedded documents begin wherever the fields before them end.
  for (std::size_t at = 0; at + kHeaderBytes <= content.size(); ++at) {
    if (!std::ranges::equal(content.View().subspan(at, signature.size()), signature.View()))
      continue;
    // Blanks bytes 40 to 147 and 152 to 263 of a header, which leaves its signature and the four
    // bytes between as they were.
    content.Overwrite(at + 40, Bytes().Zeros(108)).Overwrite(at + 152, Bytes().Zeros(112));
  }
  return content;
}

template <class Document>
class Documents : public testing::Test {
 protected:
  static std::string Name(const std::string& base) {
    return base + CBaseIO::DefaultFileExt(Sample<Document>::kType).ToUtf8();
  }
  static CString Write(WORD revision, const Bytes& content) {
    return WriteDocument(Name("stored"), Sample<Document>::kType, revision, content);
  }
  static CString Write(WORD revision = 66) {
    return Write(revision, Sample<Document>::Content(revision));
  }
};
using Kinds = testing::Types<CSequence, CRsltFile, CQuanFile, CCalibrationFile, CVQNFile>;
TYPED_TEST_SUITE(Documents, Kinds);

TYPED_TEST(Documents, OpenedReadOnlyAndSavedUnderANewNameKeepTheirBytes) {
  TypeParam document(this->Write(), 1);
  ASSERT_FALSE(document.IsError());
  EXPECT_EQ(WithoutStamps(ContentOf(SaveAs(document, this->Name("saved")))),
            WithoutStamps(Sample<TypeParam>::Content(66)));
}

TYPED_TEST(Documents, OfEveryRevisionAreReadToTheirEnd) {
  constexpr bool kHasQuantitation =
      Sample<TypeParam>::kType == 64 || Sample<TypeParam>::kType == 512;
  for (WORD revision = 1; revision <= 66; ++revision) {
    SCOPED_TRACE(revision);
    const Bytes content = Sample<TypeParam>::Content(revision);
    TypeParam document(this->Write(revision, content), 1);
    // Revisions 25 and 38 are refused for each kind, and 26 to 33 also for types 64 and 512; the
    // rest must open.
    if (revision == 25 || revision == 38 ||
        (kHasQuantitation && revision >= 26 && revision <= 33)) {
      EXPECT_EQ(CodeOf(document), DocumentError::kDevelopmentRevision);
      continue;
    }
    ASSERT_FALSE(document.IsError());
    // The reader must stop exactly at the end of the content: a field missed or read too many in
    // some revision shows here.
    EXPECT_EQ(document.EndOfFile(), static_cast<std::int64_t>(kHeaderBytes + content.size()));
    EXPECT_EQ(document.AuditTrail()[0].Comment(), u"approved");
    EXPECT_FALSE(TypeParam(SaveAs(document, this->Name("saved")), 1).IsError());
  }
}

TYPED_TEST(Documents, CutShortAreCorruptAndCanStillBeCopiedAndSaved) {
  const Bytes content = Sample<TypeParam>::Content(66);
  // Makes at most 60 cuts, whatever the size: 600 bytes give steps of 11, from 0 to 594. The whole
  // content is not among them, so each one must count as corrupt.
  for (std::size_t size = 0; size < content.size(); size += 1 + content.size() / 60) {
    SCOPED_TRACE(size);
    const TypeParam document(this->Write(66, content.First(size)), 1);
    EXPECT_EQ(CodeOf(document), DocumentError::kCorrupted);
    TypeParam copy = document;
    EXPECT_FALSE(TypeParam(SaveAs(copy, this->Name("copy")), 1).IsError());
  }
}

TYPED_TEST(Documents, CopiesOutliveTheirSourceAndKeepAllItHeld) {
  // An optional lets the source be destroyed before the copies are used, so that data still shared
  // with it would show.
  std::optional<TypeParam> source(std::in_place, this->Write(), 1);
  TypeParam constructed = *source;
  TypeParam assigned;
  assigned = *source;
  source.reset();
  // Assignment to itself must leave the content in place.
  assigned = std::as_const(assigned);
  EXPECT_EQ(assigned.AuditTrail().NumAudits(), 1);
  const Bytes copied = WithoutStamps(ContentOf(SaveAs(assigned, this->Name("a"))));
  EXPECT_EQ(copied, WithoutStamps(ContentOf(SaveAs(constructed, this->Name("b")))));
  // A copy of a results file holds a copy of its method, which leaves the raw file's name behind.
  if constexpr (!std::is_same_v<TypeParam, CRsltFile>) {
    EXPECT_EQ(copied, WithoutStamps(Sample<TypeParam>::Content(66)));
  }
}

TYPED_TEST(Documents, AFailedSaveLeavesTheFileAndTheNextOneWorks) {
  const CString path = this->Write();
  const Bytes before = Bytes::FromFile(path.ToPath());
  TypeParam document(path, 0);
  // Makes the new version differ from the stored one; the reopened file shows the change by its 0
  // audits.
  document.AuditTrail().CleanOut();
  document.SaveChanges();
  {
    // Fails writes only until the end of this block, so the second save meets a working disk and
    // must still have the change.
    const FaultInjector fault({.only = DiskOperation::Write});
    EXPECT_EQ(document.SaveToDisk(), 0);
  }
  EXPECT_EQ(Bytes::FromFile(path.ToPath()), before);
  EXPECT_EQ(document.SaveToDisk(), 1);
  const TypeParam reopened(path, 1);
  EXPECT_FALSE(reopened.IsError());
  EXPECT_EQ(reopened.AuditTrail().NumAudits(), 0);
}

TEST(EmbeddedDocuments, AreOpenedAtAnOffsetOfTheirParentsFile) {
  // Each embedded document has a header with its own revision, here 60, 66, 66, 50 and 24, which
  // its reader must follow instead of the parent's 66.
  Bytes content = SequenceContent(66);
  content.Append(HeaderBytes(64, 60)).Append(QuanContent(60));
  content.Append(HeaderBytes(128)).Append(CalibrationContent(66));
  content.Append(HeaderBytes(512)).Append(VQNContent(66));
  content.Append(HeaderBytes(4, 50)).Append(ProcMethodContent(50));
  content.Append(HeaderBytes(2, 24)).Append(SequenceContent(24));
  const CSequence parent(WriteDocument("all.sld", 2, 66, content), 1);

  // Each document starts where the one before it ended, so one that reads too far or not far
  // enough puts the next in the wrong place.
  const CQuanFile quantitation(&parent, parent.EndOfFile());
  const CCalibrationFile calibration(&parent, quantitation.EndOfFile());
  const CVQNFile brackets(&parent, static_cast<DWORD>(calibration.EndOfFile()));
  const CProcMethod method(&parent, brackets.EndOfFile());
  const CSequence sequence(&parent, method.EndOfFile());
  EXPECT_FALSE(sequence.IsError());
  EXPECT_EQ(sequence.EndOfFile(), static_cast<std::int64_t>(kHeaderBytes + content.size()));

  // Without an offset only the header behind the parent's content is read, the one of type 64 with
  // revision 60; no method is read, so it has no components.
  const CRsltFile headerOnly(&parent);
  EXPECT_FALSE(headerOnly.IsError());
  EXPECT_EQ(headerOnly.Header().Revision(), 60);
  EXPECT_EQ(headerOnly.rProcMethod().NumComponents(), 0);
}

}  // namespace
}  // namespace Vexmoor::test
