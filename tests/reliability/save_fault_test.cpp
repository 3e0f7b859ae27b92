// Every kind of document that is saved whole, with the disk failing or the process dying at every
// step of the save.
#include <gmock/gmock.h>

#include "support/faults.h"
#include "support/process.h"
#include "support/sample_documents.h"
#include "support/world.h"
#include "vexmoor/vexmoor.h"

namespace Vexmoor::test {
namespace {

/// A document in a world of its own, which a save tells from its previous version by an edit count.
template <class Document>
class Saved {
 public:
  explicit Saved(const Bytes& stored) : m_old(stored) {
    stored.ToFile(path.ToPath());
    m_timesEdited = Document(path, 1).Header().TimesEdited();
  }

  bool IsOld() const {
    return Bytes::FromFile(path.ToPath()) == m_old && !Document(path, 1).IsError();
  }
  bool IsNew() const {
    const Document document(path, 1);
    return !document.IsError() && document.Header().TimesEdited() == m_timesEdited + 1;
  }
  /// What the disk holds, also while a compound file is open and lets nobody else in.
  bool HasOldBytes() const { return Bytes::FromFile(path.ToPath()) == m_old; }

  const World world;
  const CString path = WorldName("document") + CBaseIO::DefaultFileExt(Document().FileType());

 private:
  Bytes m_old;
  std::int64_t m_timesEdited = 0;
};

/// Returns whether the save came as far as the fault.
template <class Document>
bool FailsAndRecovers(const Bytes& stored, const Fault& fault) {
  const Saved<Document> file(stored);
  bool struck = false;
  {
    Document document(file.path, 0);
    document.SaveChanges();
    {
      const FaultInjector disk(fault);
      const int saved = document.SaveToDisk();
      struck = disk.Struck();
      EXPECT_EQ(document.IsError(), !saved);
      if (!saved) {
        EXPECT_TRUE(struck);
        EXPECT_THAT(document.GetErrorCode(),
                    testing::AnyOf(SystemError::kDiskFull, static_cast<UINT>(STG_E_MEDIUMFULL)));
        EXPECT_TRUE(file.HasOldBytes());
      }
    }
    if (document.IsError()) {
      EXPECT_TRUE(document.SaveToDisk() && !document.IsError()) << "once there is room again";
    }
    document.AbortChanges();
  }
  EXPECT_TRUE(file.IsNew());
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
  return struck;
}

template <class Document>
bool DiesAndLeavesOneVersion(const Bytes& stored, const Fault& fault) {
  const Saved<Document> file(stored);
  const auto save = [&] {
    Document document(file.path, 0);
    document.SaveChanges();
    EXPECT_TRUE(document.SaveToDisk());
    document.AbortChanges();
  };
  ChildProcess saver([&](Channel&) {
    const FaultInjector death(fault);
    save();
  });
  EXPECT_TRUE(saver.Join() || saver.WasKilled());
  if (saver.WasKilled() && file.IsOld()) save();  // the dead one is in nobody's way
  EXPECT_TRUE(file.IsNew());
  return saver.WasKilled();
}

template <class Document>
void Sweep(const Bytes& stored) {
  for (const auto effect : {Fault::FailOnce, Fault::FailFromThen, Fault::Kill}) {
    const auto attempt =
        effect == Fault::Kill ? DiesAndLeavesOneVersion<Document> : FailsAndRecovers<Document>;
    Fault fault{.effect = effect};
    for (;; ++fault.step) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << ", step " << fault.step);
      if (!attempt(stored, fault) || testing::Test::HasFailure()) break;
    }
    EXPECT_GT(fault.step, 3) << "a write, a sync and a rename at the least";
  }
}

using SweepFunction = void (*)(const Bytes&);

/// Null for the kinds that are no file of their own, and for raw files, which grow in place.
SweepFunction SweepOf(DocumentKind kind) {
  switch (kind) {
    using enum DocumentKind;
    case CompoundMethod: return Sweep<CInstfile>;
    case Tune: return Sweep<CTuneMethod>;
    case Processing: return Sweep<CProcMethod>;
    case Sequence: return Sweep<CSequence>;
    case Quantitation: return Sweep<CQuanFile>;
    case Brackets: return Sweep<CVQNFile>;
    case Results: return Sweep<CRsltFile>;
    case Calibration: return Sweep<CCalibrationFile>;
    default: return nullptr;
  }
}

std::vector<SampleDocument> DocumentsSavedWhole() {
  std::vector<SampleDocument> samples = SampleDocuments();
  std::erase_if(samples, [](const SampleDocument& sample) { return !SweepOf(sample.kind); });
  return samples;
}

using InterruptedSave = testing::TestWithParam<SampleDocument>;

TEST_P(InterruptedSave, LeavesTheOldDocumentOrTheNew) {
  SweepOf(GetParam().kind)(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(Documents, InterruptedSave, testing::ValuesIn(DocumentsSavedWhole()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace Vexmoor::test
