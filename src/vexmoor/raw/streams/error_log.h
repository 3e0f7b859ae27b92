#pragma once

#include "vexmoor/core/file_map.h"
#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

class CRunHeader;

/// A message that an instrument reported during a run.
class CErrorLogItem : public CQDObject {
 public:
  int OnCreate();

  /// Minutes.
  float Time() const { return m_time; }
  void Time(float time) { m_time = time; }
  const CString& ErrorText() const { return m_text; }
  void ErrorText(const CString& text) { m_text = text; }

 private:
  void Transfer(Archive& ar) override;

  float m_time = 0;
  CString m_text;
};

/// A device's messages, read into memory. Their number is the run header's `NumErrorLog`.
///
/// `OnConvert` returns the bytes that the log takes; without a run header it reads nothing and
/// returns 0. A copy holds the same messages and is bound to nothing.
class CErrorLogFileMap : public CFileMap {
 public:
  CErrorLogFileMap(const CString& mapPrefix, int readOnly)
      : CFileMap(kVariableSize, mapPrefix, u"ERROR_LOG", readOnly) {}
  CErrorLogFileMap(const CErrorLogFileMap& other);
  CErrorLogFileMap& operator=(const CErrorLogFileMap& other);
  ~CErrorLogFileMap() override = default;

  /// The run header must outlive its use here.
  void RunHeader(CRunHeader* runHeader) { m_runHeader = runHeader; }

  /// Returns 1, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary);

  /// Appends the message, and then counts it in the run header. It is listed from the next refresh.
  int WriteErrorLogItemData(const CErrorLogItem* item);

  int NumErrorLogItems() const { return m_items.GetSize(); }
  CErrorLogItem& operator[](int index) { return m_items[index]; }
  const CErrorLogItem& operator[](int index) const { return m_items[index]; }

  /// Gives the first of the messages nearest to `time`; returns 0 when there are none.
  int AtTime(double time, CErrorLogItem& item) const;

  /// Writes the log at the file's position: all that a writer wrote, or all that a follower lists.
  int OnSave(File* file);

 private:
  std::int64_t Load(bool resume) override;

  CRunHeader* m_runHeader = nullptr;
  QdraArray<CErrorLogItem> m_items;
  std::uint64_t m_listedBytes = 0;
};

}  // namespace Vexmoor
