#include "vexmoor/raw/streams/error_log.h"

#include <algorithm>

#include "vexmoor/raw/run_header.h"
#include "vexmoor/raw/streams/nearest_time.h"

namespace Vexmoor {

int CErrorLogItem::OnCreate() {
  *this = {};
  return 1;
}

void CErrorLogItem::Transfer(Archive& ar) {
  ar.Block(m_time);
  ar.String(m_text);
}

CErrorLogFileMap::CErrorLogFileMap(const CErrorLogFileMap& other)
    : CErrorLogFileMap(other.MapPrefix(), 0) {
  m_items = other.m_items;
}

CErrorLogFileMap& CErrorLogFileMap::operator=(const CErrorLogFileMap& other) {
  if (this != &other) {
    m_items = other.m_items;
    m_listedBytes = 0;  // they are not those of this stream's file
  }
  return *this;
}

int CErrorLogFileMap::OnCreate(const CString& path, int createTemporary) {
  m_items.SetSize(0);
  m_listedBytes = 0;
  return Create(path, createTemporary) && (!createTemporary || OnArrayAddInitialize());
}

int CErrorLogFileMap::WriteErrorLogItemData(const CErrorLogItem* item) {
  if (!OnArrayAdd(item)) return 0;
  if (m_runHeader) m_runHeader->NumErrorLog(NumElements());
  return 1;
}

int CErrorLogFileMap::AtTime(double time, CErrorLogItem& item) const {
  if (m_items.IsEmpty()) return 0;
  const auto timeOf = [this](int i) { return m_items[i].Time(); };
  item = m_items[detail::NearestInTime(time, m_items.GetSize(), timeOf)];
  return 1;
}

int CErrorLogFileMap::OnSave(File* file) {
  // Readers find the next stream by walking this one, so it must end with the last counted message.
  if (IsWriter() || m_listedBytes == 0) return OnArrayTransfer(file);
  return TransferBytes(file, m_listedBytes);
}

std::int64_t CErrorLogFileMap::Load(bool resume) {
  if (!m_runHeader) return 0;
  const int count = AdoptCount(m_runHeader->NumErrorLog());
  if (!resume || m_listedBytes == 0 || count < m_items.GetSize()) {
    m_items.SetSize(0);
    m_listedBytes = Slice(Data(), 0, kListLeadBytes).size();
  }
  while (m_items.GetSize() < count) {
    CErrorLogItem item;
    const int size = item.OnConvert(Data(), m_listedBytes, IsReadOnly(), Revision());
    m_items.Add(std::move(item));
    m_listedBytes += static_cast<std::uint64_t>(size);
  }
  return static_cast<std::int64_t>(m_listedBytes);
}

}  // namespace Vexmoor
