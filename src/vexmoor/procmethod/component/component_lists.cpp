// Editing a component's lists.
#include <algorithm>
#include <string_view>
#include <utility>

#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {
namespace {

/// A selection sort. The order that it leaves among equal keys ends up in files and in curves, so
/// no other sort will do.
template <class T, class Key>
void SortBy(QdraArray<T>& list, Key key) {
  for (auto next = list.begin(); next != list.end(); ++next) {
    const auto least = std::ranges::min_element(next, list.end(), {}, key);
    if (least != next) std::swap(*next, *least);
  }
}

auto FindLevel(QdraArray<CLevel>& levels, const CString& name) {
  return std::ranges::find_if(levels,
                              [&](const CLevel& level) { return level.LevelName() == name; });
}

/// The file's name without drive, folder and extension, on whichever system the path was made.
CString StemOf(std::u16string_view path) {
  if (path.size() >= 2 && path[1] == u':') path.remove_prefix(2);
  if (const auto folder = path.find_last_of(u"\\/"); folder != std::u16string_view::npos) {
    path.remove_prefix(folder + 1);
  }
  return path.substr(0, path.rfind(u'.'));
}

}  // namespace

void CComponentIO::SortMassRanges() {
  SortBy(m_massRanges, [](const CMassRange& range) { return range.LowMass(); });
}

void CComponentIO::SortMIPairs() {
  SortBy(m_pairs, [](const CMIPair& pair) { return pair.Mass(); });
}

void CComponentIO::SortLevels(QdraArray<CLevel>& levels) {
  SortBy(levels, [](const CLevel& level) { return level.BaseAmount(); });
}

void CComponentIO::AddLevel(QdraArray<CLevel>& levels, const CLevel* level) {
  const double amount = detail::Pointee(level).BaseAmount();
  int index = levels.GetSize();
  while (index > 0 && !(amount > levels[index - 1].BaseAmount())) --index;
  levels.InsertAt(index, *level);
}

void CComponentIO::DeleteLevel(QdraArray<CLevel>& levels, const CString& name) {
  const auto level = FindLevel(levels, name);
  if (level != levels.end()) levels.RemoveAt(level - levels.begin());
}

int CComponentIO::AddCalReplicate(const CReplicate* replicate, const CString& levelName) {
  const auto level = FindLevel(m_calLevels, levelName);
  if (level == m_calLevels.end()) return 1;
  level->AddReplicate(replicate);
  return 0;
}

int CComponentIO::DeleteCalReplicate(const CReplicate* replicate) {
  for (CLevel& level : m_calLevels) {
    for (int i = 0; i < level.NumReplicates(); ++i) {
      if (&level[i] != replicate) continue;
      level.DeleteReplicate(i);
      return 1;
    }
  }
  return 0;
}

void CComponentIO::ClearOneCalLevel(const CString& name) {
  const auto level = FindLevel(m_calLevels, name);
  if (level != m_calLevels.end()) level->DeleteAllReplicates();
}

void CComponentIO::ClearAllCalLevels() {
  for (CLevel& level : m_calLevels) level.DeleteAllReplicates();
}

CReplicate* CComponentIO::FindReplicate(const CString& resultFile, const CString& levelName,
                                        double amount, double ratio, int excluded) {
  const CString stem = StemOf(resultFile);
  for (CLevel& level : m_calLevels) {
    if (level.LevelName().CompareNoCase(levelName) != 0) continue;
    for (CReplicate& replicate : level) {
      if (replicate.Amount() == amount && ResponseOf(replicate) == ratio &&
          replicate.ExcludeFromCalibration() == excluded &&
          StemOf(replicate.ResultFileName()).CompareNoCase(stem) == 0) {
        return &replicate;
      }
    }
  }
  return nullptr;
}

void CComponentIO::ChangingFromInternalToExternalCalibration() {
  if (TypeIndex() == component_type::InternalStandard) {
    m_istdUnits.Empty();
    TypeIndex(component_type::Target);
  } else if (IsQuantified()) {
    ClearAllCalLevels();
    m_rtReference.Empty();
  }
}

void CComponentIO::ChangingFromExternalToInternalCalibration() {
  if (!IsQuantified()) return;
  ClearAllCalLevels();
  m_calibrationUnits.Empty();
  m_reportUnits.Empty();
}

}  // namespace Vexmoor
