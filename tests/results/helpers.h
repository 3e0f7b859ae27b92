/*
 * Builds the small records that the results tests share and saves documents into the test's world.
 * The Make functions return their records by value, while NewKeyed() allocates one on the heap
 * whose ownership passes to the object it is added to.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/documents.h"
#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "support/results_bytes.h"
#include "support/world.h"
#include "vexmoor/core/document.h"
#include "vexmoor/procmethod/component/component.h"
#include "vexmoor/procmethod/peak/peak.h"

namespace Vexmoor::test {

/// Saves `document` under `name` in the test's world and returns the path.
inline CString SaveAs(CBaseIO& document, std::string_view name) {
  document.FileName(WorldName(name));
  document.SaveChanges();
  // The expectation is not fatal: a failed save is reported with the document's message, and the
  // path is returned all the same.
  EXPECT_EQ(document.SaveToDisk(), 1) << document.GetErrorMessage();
  return WorldName(name);
}

// Keeps the low 16 bits, so a code of 0x80070002 gives 2.
inline UINT CodeOf(const CBaseIO& document) { return document.GetErrorCode() & 0xFFFF; }

inline CPeak MakePeak(const CString& key, double apexTime, double area = 0) {
  CPeak peak;
  peak.KeyName(key);
  peak.Apex({.time = apexTime});
  peak.Area(area);
  return peak;
}

inline CComponentIO MakeDefinition(const CString& name,
                                   component_type type = component_type::Target) {
  CComponentIO definition;
  definition.ComponentName(name);
  definition.TypeIndex(type);
  return definition;
}

inline CLevel MakeLevel(const CString& name, double amount) {
  CLevel level;
  level.LevelName(name);
  level.BaseAmount(amount);
  return level;
}

/// A find candidate or a qualifier ion, for an owner to take over.
template <class Record>
Record* NewKeyed(const CString& key) {
  auto* record = new Record;
  record->KeyName(key);
  return record;
}

}  // namespace Vexmoor::test
