/*
 * Checks that an instrument method adds its audit trail to a compound file without disturbing the
 * streams of other programs. Tests mostly save through SaveWithEntry and then compare raw streams
 * with those from before. Failures come from injected faults or from a stream held open
 * exclusively, and after them the old content must still be there.
 */
#include "vexmoor/instmethod/inst_method.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/faults.h"
#include "support/inst_method_bytes.h"
#include "support/world.h"
#include "vexmoor/core/header_file.h"

namespace Vexmoor::test {
namespace {

// The nested AuditData must not be confused with the one at the root, and 5000 bytes exceed the
// 4096 below which a compound file uses its mini stream, so both kinds of storage occur.
StreamMap ForeignStreams() {
  return {{"Pump/Data", Bytes().I32(1)},
          {"Pump/Deep/Text", Bytes().Zeros(5000).I32(2)},
          {"Detector/AuditData", Bytes().I32(3)},
          {"Data", Bytes().I32(4)}};
}

int SaveWithEntry(CInstMethod& method, const CString& comment) {
  CAuditData entry;
  entry.Comment(comment);
  method.AuditTrail().AddAudit(entry);
  method.SaveChanges();
  const int result = method.SaveToDisk();
  // A pending SaveChanges is carried out by the destructor, so without this a failed save would be
  // tried again once the fault is gone.
  method.AbortChanges();
  return result;
}

/// The instrument programs' storage, with the entry "first".
CString StampedFile() {
  const CString path = MakeCompoundFile(WorldName("a.METH"), ForeignStreams());
  CInstMethod method(path, 0);
  EXPECT_EQ(method.GetErrorCode(), 13498);
  EXPECT_EQ(method.IsNewFile(), 0);
  EXPECT_EQ(SaveWithEntry(method, u"first"), 1);
  return path;
}

TEST(InstMethod, AnAuditEntryLeavesEverythingElseAlone) {
  const CString path = StampedFile();
  {
    CInstMethod method(path, 0);
    CAuditData entry;
    entry.Comment(u"second");
    method.AuditTrail().AddAudit(entry);
    // No SaveToDisk follows, so the entry reaches the file when the method goes out of scope.
    method.SaveChanges();
  }
  const CInstMethod method(path, 1);
  EXPECT_FALSE(method.IsError());
  EXPECT_EQ(method.FileType(), 256);
  ASSERT_EQ(method.NumAudits(), 2);
  EXPECT_EQ(method[0].Comment(), u"first");
  EXPECT_EQ(method[1].Comment(), u"second");

  StreamMap streams = StreamsOfFile(path);
  // The comments "first" and "second" have 5 + 6 = 11 characters of two bytes each.
  EXPECT_EQ(streams["AuditData"].size(), 4 + 2 * 124 + 2 * 11);
  EXPECT_EQ(streams.erase("AuditData") + streams.erase("ZTR Header"), 2);
  EXPECT_EQ(streams, ForeignStreams());
}

TEST(InstMethod, ASaveThatFailsAtAnyStepLeavesTheOldContent) {
  const CString path = StampedFile();
  const StreamMap before = StreamsOfFile(path);
  int step = 1;
  // The fault moves one step further each time, until the save finishes before reaching it.
  for (;; ++step) {
    {
      CInstMethod method(path, 0);
      // Created after the method, so opening the file uses up no steps.
      const FaultInjector fault({.step = step});
      if (SaveWithEntry(method, u"second")) break;
      EXPECT_TRUE(method.IsError());
    }
    EXPECT_EQ(StreamsOfFile(path), before);
    EXPECT_EQ(CInstMethod(path, 1).NumAudits(), 1);
  }
  // A first save that passed would mean that no failure was tested at all.
  EXPECT_GT(step, 1);
  EXPECT_EQ(CInstMethod(path, 1).NumAudits(), 2);
}

TEST(InstMethod, AStreamInUseIsAnErrorAndIsNotSavedOver) {
  const StreamMap streams = StreamsOfFile(StampedFile());
  for (const char16_t* name : {u"ZTR Header", u"AuditData"}) {
    const Ref<IStorage> storage = StorageWith(streams);
    Ref<IStream> held;
    ASSERT_EQ(storage->OpenStream(name, kReadExclusive, held.Put()), S_OK);
    CInstMethod method(storage.Get());
    // Released before the save, so the refusal comes from the error remembered at opening and not
    // from the lock.
    held.Reset();
    EXPECT_TRUE(method.IsError());
    EXPECT_EQ(SaveWithEntry(method, u"lost"), 0);
    EXPECT_EQ(StreamsOf(*storage), streams);
  }
}

TEST(InstMethod, OnlyAMissingAuditStreamIsAnEmptyTrail) {
  const Ref<IStorage> storage = StorageWith({{"ZTR Header", HeaderBytes(256, 40)}});
  EXPECT_FALSE(CInstMethod(storage.Get()).IsError());

  PutStreams(*storage, {{"AuditData", AuditTrailBytes(40, {u"old"})}});
  EXPECT_EQ(CInstMethod(storage.Get())[0].WhatChanged(), 7);
  Ref<IStream> held;
  ASSERT_EQ(storage->OpenStream(u"AuditData", kReadExclusive, held.Put()), S_OK);
  // A stream that exists but cannot be opened reports the storage's own error; taking it for an
  // empty trail would let a save wipe out the old entries.
  EXPECT_EQ(CInstMethod(storage.Get()).GetErrorCode(), static_cast<UINT>(STG_E_ACCESSDENIED));
}

TEST(InstMethod, ReadsTheFlatFormAndCopiesOnlyTheTrail) {
  const Bytes stored = HeaderBytes(256, 20).Append(AuditTrailBytes(20, {u"a", u"b"}));
  const CHeaderFile parent(WriteDocument("parent.SLD", 2, 66, stored));
  const CInstMethod method(&parent, kHeaderBytes);
  EXPECT_EQ(method.EndOfFile(), kHeaderBytes + stored.size());

  CInstMethod assigned;
  assigned = CInstMethod(method);
  EXPECT_EQ(assigned[1].Comment(), u"b");
  // The trail came across, but the header is the target's own: 66, not the 20 that was read.
  EXPECT_EQ(assigned.Header().Revision(), 66);
}

}  // namespace
}  // namespace Vexmoor::test
