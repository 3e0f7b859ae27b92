/*
 * Changes the list of library names together with the record's library count, compares whole
 * option sets, and moves them through an archive. A reader sizes the list from that count before
 * the names follow, so a method that resizes the list must also adjust the count.
 */
#include "vexmoor/procmethod/options/library_search_options.h"

#include "vexmoor/platform/settings.h"

namespace Vexmoor {

int CLibrarySearchOptions::OnCreate() {
  m_block = {};
  GetVexmoorMassDefect(m_block.massDefect1, m_block.massDefectMass1, m_block.massDefect2,
                       m_block.massDefectMass2);
  m_userLibrary.Empty();
  m_libraries = {CString(u"NISTDEMO")};
  return 1;
}

void CLibrarySearchOptions::GetSearchListSize(int count) {
  m_libraries.SetSize(count);
  m_block.libraryCount = count;
}

int CLibrarySearchOptions::AddSearchListItem(const CString& name) {
  m_libraries.Add(name);
  return m_block.libraryCount++;
}

CString& CLibrarySearchOptions::InsertSearchListItem(int index) {
  CString& name = detail::InsertDefault(m_libraries, index);
  ++m_block.libraryCount;
  return name;
}

void CLibrarySearchOptions::RemoveSearchListItemAt(int index, int count) {
  // Subtracting avoids an overflow of index + count. With 3 names, index 2 and count 2 fail
  // because 2 > 1; an index past the end makes the right side negative, so even a count of 0
  // throws.
  if (index < 0 || count < 0 || count > GetSearchListSize() - index) {
    throw std::invalid_argument("The names are not all in the list.");
  }
  // Later names move down after a removal, so the same index is removed again.
  for (int i = 0; i < count; ++i) m_libraries.RemoveAt(index);
  m_block.libraryCount -= count;
}

bool CLibrarySearchOptions::operator==(const CLibrarySearchOptions& other) const {
  return SameBytes(m_block, other.m_block) && m_userLibrary == other.m_userLibrary &&
         std::ranges::equal(m_libraries, other.m_libraries);
}

int CLibrarySearchOptions::CompareStringArray(const CStringArray* names) const {
  return names && std::ranges::equal(m_libraries, *names) ? 1 : 0;
}

void CLibrarySearchOptions::Transfer(Archive& ar) {
  // Reading starts from the defaults, so the mass defect fields keep theirs when an older block
  // ends at byte 56, just before them.
  library_search_options stored = ar.Reading() ? library_search_options{} : m_block;
  ar.Block(stored, {{46, 56}});
  ar.String(m_userLibrary);
  if (ar.Reading()) {
    // The count is checked before it sizes the list or reaches m_block; the user library has
    // already been read by then.
    ar.CheckCount(stored.libraryCount, sizeof(std::int32_t));
    m_block = stored;
    m_libraries.SetSize(stored.libraryCount);
  }
  for (CString& name : m_libraries) ar.String(name);
}

}  // namespace Vexmoor
