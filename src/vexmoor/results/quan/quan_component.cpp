#include "vexmoor/results/quan/quan_component.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace Vexmoor {
namespace {

std::optional<eResultsType> ResultsTypeOf(eSampleType type) {
  switch (type) {
    case eSampleType::Unknown: return eResultsType::Unknown;
    case eSampleType::Blank: return eResultsType::Blank;
    case eSampleType::QC: return eResultsType::QC;
    case eSampleType::StdClear:
    case eSampleType::StdUpdate:
    case eSampleType::StdBracket:
    case eSampleType::StartBracket:
    case eSampleType::EndBracket:
    case eSampleType::Program: return eResultsType::Standard;
  }
  return std::nullopt;
}

int GridRow(const CompSortDispItem& item, int flag) {
  return flag ? item.flaggedGridRow : item.gridRow;
}

}  // namespace

CQuanComponent::CQuanComponent() = default;

CQuanComponent::CQuanComponent(detail::ToBeRead tag) : m_content{.definition = CComponentIO(tag)} {}

CQuanComponent::CQuanComponent(const CQuanComponent& other)
    : CQDObject(other), m_content(other.m_content) {}

CQuanComponent& CQuanComponent::operator=(const CQuanComponent& other) {
  m_content = other.m_content;
  return *this;
}

void CQuanComponent::Automatic(const CComponentIO* definition) {
  Automatic() = detail::Pointee(definition);
}

int CQuanComponent::OnCreate() {
  m_content.slots.resize(kResultsTypes);
  return 1;
}

bool CQuanComponent::operator==(const CQuanComponent& other) const {
  const auto compared = [](const Content& c) {
    return std::tie(c.block.client, c.definition, c.slots, c.standardsAndQCs, c.blanksAndUnknowns);
  };
  return compared(m_content) == compared(other.m_content);
}

void CQuanComponent::Transfer(Archive& ar) {
  ar.Block(m_content.block);
  ar.Record(m_content.definition);
  ar.List(m_content.slots);
  if (NumResults() < kResultsTypes) m_content.slots.resize(kResultsTypes);
  ar.List(m_content.standardsAndQCs);
  ar.List(m_content.blanksAndUnknowns);
  if (ar.Since(61)) {
    ar.List(m_content.items);
  } else {
    DeleteAllSortDisplayItems();
  }
}

CCaliCurve* CQuanComponent::BuildCaliCurve(ePeakType type) {
  m_curve.reset(type == ePeakType::MethodSettings ? Automatic().BuildCaliCurve() : nullptr);
  return m_curve.get();
}

std::size_t CQuanComponent::SlotIndex(Type type) const {
  if (type.number < 0 || type.number >= NumResults())
    throw std::invalid_argument("No slot has that results type.");
  return static_cast<std::size_t>(type.number);
}

void CQuanComponent::CreatePeak(const CPeak* peak, IntOr<eSampleType> sampleType,
                                int sequenceIndex) {
  const std::optional<eResultsType> type = ResultsTypeOf(sampleType.Value());
  if (!type) return;

  // The row is filled where it lies, which spares a second copy of the definition.
  CQuanResults& results = (*this)[*type];
  const CQuanResultsRow empty;
  IncResultsTypeCount(*type);
  AddResults(*type, &empty, sequenceIndex);
  CQuanResultsRow& row = results[results.NumResultRows() - 1];
  row.Info().resultsType = *type;
  row.Info().sequenceIndex = sequenceIndex;
  row.ComponentName(Automatic().ComponentName());
  row.Peak(peak, ePeakType::MethodSettings);
  row.Peak(peak, ePeakType::UserSettings);
  row.Component(&Automatic(), ePeakType::UserSettings);
}

void CQuanComponent::AddResults(Type type, const CQuanResultsRow* row, int sequenceIndex) {
  (*this)[type].AddResultsRow(row);
  (*this)[type].AddSeqIndex(sequenceIndex);
}

void CQuanComponent::DeleteResults(int sequenceIndex) {
  for (int slot = 0; slot < NumResults(); ++slot) {
    for (int i = 0; i < (*this)[slot].NumResultRows(); ++i) {
      if ((*this)[slot][i].Info().sequenceIndex != sequenceIndex) continue;
      DeleteResults(slot, i);
      return Uncount(slot);
    }
  }
}

void CQuanComponent::RemoveSequenceResult(int sequenceIndex) {
  for (int slot = 0; slot < NumResults(); ++slot) {
    for (int i = (*this)[slot].NumResultRows() - 1; i >= 0; --i) {
      if (!(*this)[slot].IsRowOfSample(i, sequenceIndex)) continue;
      DeleteResults(slot, i);
      return Uncount(slot);
    }
  }
}

void CQuanComponent::DeleteAllResults() {
  for (CQuanResults& results : m_content.slots) results.DeleteAllResultRows();
  m_content.standardsAndQCs.SetSize(0);
  m_content.blanksAndUnknowns.SetSize(0);
}

QdraArray<std::int32_t>* CQuanComponent::CounterOf(Type type) {
  switch (type.Value()) {
    case eResultsType::Standard:
    case eResultsType::QC: return &m_content.standardsAndQCs;
    case eResultsType::Blank:
    case eResultsType::Unknown: return &m_content.blanksAndUnknowns;
    default: return nullptr;
  }
}

void CQuanComponent::IncResultsTypeCount(Type type) {
  if (auto* counter = CounterOf(type)) counter->Add((*this)[type].NumResultRows());
}

void CQuanComponent::Uncount(Type type) {
  auto* counter = CounterOf(type);
  if (counter && !counter->IsEmpty()) counter->RemoveAt(0);
}

bool CQuanComponent::IsCounted(int index) const {
  return index >= 0 && index - NumStandardsQcs() < NumBlanksUnknowns();
}

CQuanResultsRow* CQuanComponent::RowAt(Place place) {
  if (place.slot < 0 || place.slot >= kResultsTypes) return nullptr;
  CQuanResults& results = (*this)[place.slot];
  return place.index >= 0 && place.index < results.NumResultRows() ? &results[place.index]
                                                                   : nullptr;
}

CQuanResultsRow* CQuanComponent::GetQuanResultsRow(Type type, int index) {
  if (type.Value() != eResultsType::All) return RowAt({type.number, index});
  if (!IsCounted(index)) return nullptr;
  for (int slot = 0; slot < kResultsTypes; ++slot) {
    if (CQuanResultsRow* row = RowAt({slot, index})) return row;
    index -= (*this)[slot].NumResultRows();
  }
  return nullptr;
}

CQuanResultsRow* CQuanComponent::GetQuanResultsRow(Type type, int index, int flag) {
  if (type.Value() != eResultsType::All || m_content.items.IsEmpty())
    return GetQuanResultsRow(type, index);
  if (!IsCounted(index)) return nullptr;
  for (const CompSortDispItem& item : m_content.items) {
    if (GridRow(item, flag) == index + 1) return RowAt({item.resultsType, item.indexInSlot});
  }
  return nullptr;
}

std::optional<CQuanComponent::Place> CQuanComponent::PlaceOfSample(int sequenceIndex) const {
  for (int slot = kResultsTypes - 1; slot >= 0; --slot) {
    const CQuanResults& results = (*this)[slot];
    for (int i = 0; i < results.NumResultRows(); ++i) {
      if (results.IsRowOfSample(i, sequenceIndex)) return Place{slot, i};
    }
  }
  return std::nullopt;
}

CQuanResultsRow* CQuanComponent::GetQuanResultsRow(int sequenceIndex) {
  const std::optional<Place> place = PlaceOfSample(sequenceIndex);
  return place ? RowAt(*place) : nullptr;
}

CQuanResultsRow* CQuanComponent::GetFirstQuanResultsRow() {
  for (int slot = 0; slot < kResultsTypes; ++slot) {
    if (CQuanResultsRow* row = RowAt({slot, 0})) return row;
  }
  return nullptr;
}

/// The position of the first row for which `matches(results, index)` holds, or 0.
int CQuanComponent::PositionOf(Type type, const auto& matches) const {
  int position = 0;
  for (int slot = 0; slot < kResultsTypes; ++slot) {
    if (type.Value() != eResultsType::All && type.number != slot) continue;
    const CQuanResults& results = (*this)[slot];
    for (int i = 0; i < results.NumResultRows(); ++i, ++position) {
      if (matches(results, i)) return position;
    }
  }
  return 0;
}

int CQuanComponent::GetQuanResultsRowIndex(int sequenceIndex, int& index) const {
  const std::optional<Place> place = PlaceOfSample(sequenceIndex);
  return index = place ? place->index : 0;
}

int CQuanComponent::GetQuanResultsRowIndex(int sequenceIndex, Type type, int& index) const {
  const auto matches = [&](const CQuanResults& results, int i) {
    return results.IsRowOfSample(i, sequenceIndex);
  };
  return index = PositionOf(type, matches);
}

int CQuanComponent::GetQuanResultsRow(const CString& rawfileName, Type type, int& index) const {
  const auto matches = [&](const CQuanResults& results, int i) {
    return results[i].RawfileName().CompareNoCase(rawfileName) == 0;
  };
  return index = PositionOf(type, matches);
}

CComponentIO* CQuanComponent::GetComponent(ePeakType type, int sequenceIndex) {
  if (type == ePeakType::MethodSettings) return &Automatic();
  const CQuanResultsRow* row = GetQuanResultsRow(sequenceIndex);
  return row ? row->Component(type) : nullptr;
}

CComponentIO* CQuanComponent::GetComponent(int sequenceIndex) {
  const CQuanResultsRow* row = GetQuanResultsRow(sequenceIndex);
  if (!row) return nullptr;
  return row->PeakType() == ePeakType::MethodSettings ? &Automatic() : row->Component();
}

int CQuanComponent::GridRowOf(int position, int flag, const auto& matches) const {
  if (m_content.items.IsEmpty()) return static_cast<int>(position + std::int64_t{1});
  const auto item = std::ranges::find_if(m_content.items, matches);
  return item != m_content.items.end() ? GridRow(*item, flag) : 0;
}

int CQuanComponent::GetAllTabGridRow(Type type, int index, int flag) const {
  return GridRowOf(index, flag, [&](const CompSortDispItem& item) {
    return item.resultsType == type.number && item.indexInSlot == index;
  });
}

int CQuanComponent::GetAllTabGridRow(int key, int flag) const {
  return GridRowOf(key, flag, [&](const CompSortDispItem& item) { return item.key == key; });
}

}  // namespace Vexmoor
