/*
 * Compares audit records with byte strings assembled by hand, in both directions. Stored bytes are
 * loaded, read through the accessors and saved again, and one stamp builder serves both the
 * current and the older layout. A last test adds an entry and edits it afterwards, to tell the
 * caller's object from the stored one.
 */
#include "vexmoor/core/audit_trail.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace Vexmoor::test {
namespace {

// 145,731.5 days since 1601 in ticks of 100 nanoseconds, 864,000,000,000 to the day.
constexpr std::int64_t kNoonOfNewYear2000 = 125'912'016'000'000'000;

Bytes Stamp() { return Bytes().I64(kNoonOfNewYear2000).Text(u"ada", 25).Text(u"A. Byron", 25); }

TEST(AuditTrail, ReadsAndWritesItsStoredForm) {
  const Bytes stored = Bytes().I32(1).Append(Stamp()).I32(0).I64(1LL << 40).String(u"recalibrated");

  const auto trail = Loaded<CAuditTrail>(stored);

  ASSERT_EQ(trail.NumAudits(), 1);
  SYSTEMTIME time;
  trail[0].TimeAudited(time);
  EXPECT_EQ(time.wYear, 2000);
  EXPECT_EQ(time.wHour, 12);
  EXPECT_EQ(trail[0].WhoAuditedLogon(), u"ada");
  EXPECT_EQ(trail[0].WhoAuditedId(), u"A. Byron");
  EXPECT_EQ(trail[0].WhatChanged(), 1LL << 40);
  EXPECT_EQ(trail[0].Comment(), u"recalibrated");
  EXPECT_EQ(Saved(trail), stored);
}

TEST(AuditTrail, WidensTheValueOfAnOldEntry) {
  // The -1 tells sign extension from zero extension, which would save 4294967295 in the 64-bit
  // field.
  const auto entry = Loaded<CAuditData>(Stamp().I32(-1).String(u"x"), 24);

  EXPECT_EQ(Saved(entry), Stamp().I32(-1).I64(-1).String(u"x"));
}

TEST(AuditTrail, StampsTheCallersEntryAndKeepsACopy) {
  CAuditTrail trail;
  CAuditData entry;
  entry.Comment(u"first");

  trail.AddAudit(entry);
  entry.Comment(u"changed afterwards");

  SYSTEMTIME time;
  entry.TimeAudited(time);
  EXPECT_GT(time.wYear, 2000);
  EXPECT_EQ(entry.WhoAuditedLogon(), CurrentLogon());
  EXPECT_EQ(trail[0].Comment(), u"first");
}

}  // namespace
}  // namespace Vexmoor::test
