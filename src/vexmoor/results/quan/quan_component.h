#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vexmoor/platform/owner.h"
#include "vexmoor/raw/seq_row.h"
#include "vexmoor/results/quan/quan_results.h"

namespace Vexmoor {

/// Only carried.
struct QuanComponent {
  std::array<std::byte, 16> client{};
};
static_assert(sizeof(QuanComponent) == 16);

/// Where a client's grid of all results shows one of them. Grid rows count from 1.
struct CompSortDispItem {
  std::int32_t resultsType = 0;
  /// The first is for callers who set their flag.
  std::int32_t flaggedGridRow = 0;
  std::int32_t gridRow = 0;
  std::int32_t key = 0;
  std::int32_t indexInSlot = 0;
};
static_assert(sizeof(CompSortDispItem) == 20);

/// A component of a quantitation: its definition, and its results in a slot for each
/// `eResultsType`. A sample is known by its sequence index, which is the `Row` number of its
/// `CSeqRow`.
///
/// Queries give null, or 0, for a slot or row that does not exist; the other members throw
/// `std::invalid_argument`. What they return stays the component's.
class CQuanComponent : public CQDObject {
 public:
  using Type = IntOr<eResultsType>;
  static constexpr int kResultsTypes = 4;

  CQuanComponent();
  explicit CQuanComponent(detail::ToBeRead tag);
  /// Copying and assigning pass over the calibration curve.
  CQuanComponent(const CQuanComponent& other);
  CQuanComponent& operator=(const CQuanComponent& other);
  ~CQuanComponent() override = default;

  /// Makes the number of slots four.
  int OnCreate();

  /// Passes over the sort and display items, and is as shallow as the comparison of rows.
  bool operator==(const CQuanComponent& other) const;

  QuanComponent& Info() { return m_content.block; }
  const QuanComponent& Info() const { return m_content.block; }
  /// The definition, as the processing method has it.
  CComponentIO& Automatic() { return m_content.definition; }
  const CComponentIO& Automatic() const { return m_content.definition; }
  /// Stores a copy.
  void Automatic(const CComponentIO* definition);

  /// Destroys the previous curve and, for `MethodSettings` only, fits the definition's. It may be
  /// null; it lives until the next call or as long as the component.
  CCaliCurve* BuildCaliCurve(ePeakType type);

  // Adding and deleting results.

  /// At least four.
  int NumResults() const { return static_cast<int>(m_content.slots.size()); }
  CQuanResults& operator[](Type type) { return m_content.slots[SlotIndex(type)]; }
  const CQuanResults& operator[](Type type) const { return m_content.slots[SlotIndex(type)]; }

  /// Adds and counts a row that has copies of `peak` for the method's and the user's settings, and
  /// a copy of the definition as the user's. An unlisted sample type adds nothing.
  void CreatePeak(const CPeak* peak, IntOr<eSampleType> sampleType, int sequenceIndex);
  /// These delete the sample's row, if it has one, and stop counting it. The first goes by the
  /// index in the row's block, the second by the one beside the row.
  void DeleteResults(int sequenceIndex);
  void RemoveSequenceResult(int sequenceIndex);
  void DeleteAllResults();

  /// After these two it is for the caller to count the row, or to stop; adding stores a copy.
  void AddResults(Type type, const CQuanResultsRow* row, int sequenceIndex);
  void DeleteResults(Type type, int index) { (*this)[type].DeleteResultRow(index); }

  /// Queries for `All` reach only as many rows as these two count together.
  int NumStandardsQcs() const { return m_content.standardsAndQCs.GetSize(); }
  int NumBlanksUnknowns() const { return m_content.blanksAndUnknowns.GetSize(); }
  void IncResultsTypeCount(Type type);
  void DecStandardsQcs() { Uncount(eResultsType::Standard); }
  void DecBlanksUnknowns() { Uncount(eResultsType::Blank); }

  // Finding results. With the type `All`, positions count through the slots in their order.

  CQuanResultsRow* GetQuanResultsRow(Type type, int index);
  /// For `All`, and when there are sort and display items, the row at grid row `index` + 1.
  CQuanResultsRow* GetQuanResultsRow(Type type, int index, int flag);
  /// Of several slots that have the sample, the last one's row.
  CQuanResultsRow* GetQuanResultsRow(int sequenceIndex);
  CQuanResultsRow* GetFirstQuanResultsRow();
  int GetSequenceIndex(Type type, int index) const { return (*this)[type].GetSeqIndex(index); }

  /// These return a position and put it into `index`; it is also 0 when there is no such row.
  /// The first gives it within the sample's slot; the last ignores the case of the name.
  int GetQuanResultsRowIndex(int sequenceIndex, int& index) const;
  int GetQuanResultsRowIndex(int sequenceIndex, Type type, int& index) const;
  int GetQuanResultsRow(const CString& rawfileName, Type type, int& index) const;

  /// The definition for `MethodSettings`, else the settings that the sample's row holds.
  CComponentIO* GetComponent(ePeakType type, int sequenceIndex);
  /// The same for the row's own peak type; null when the sample has no row.
  CComponentIO* GetComponent(int sequenceIndex);

  // Sort and display items, which clients fill.

  int NumAllSortDisplayItems() const { return m_content.items.GetSize(); }
  void AddAllSortDisplayItem(CompSortDispItem item) { m_content.items.Add(item); }
  CompSortDispItem GetAllSortDisplayItem(int index) const { return m_content.items[index]; }
  void DeleteAllSortDisplayItems() { m_content.items.SetSize(0); }
  /// The grid row of the first item that matches, or 0; without items, `index` or `key` plus 1.
  int GetAllTabGridRow(Type type, int index, int flag) const;
  int GetAllTabGridRow(int key, int flag) const;

 private:
  struct Content {
    QuanComponent block{};
    CComponentIO definition;
    std::vector<CQuanResults> slots = std::vector<CQuanResults>(kResultsTypes);
    /// An entry for each row that is counted; only the lengths matter.
    QdraArray<std::int32_t> standardsAndQCs{};
    QdraArray<std::int32_t> blanksAndUnknowns{};
    QdraArray<CompSortDispItem> items{};
  };

  struct Place {
    int slot = 0;
    int index = 0;
  };

  void Transfer(Archive& ar) override;

  std::size_t SlotIndex(Type type) const;
  /// Null for a type that is not counted.
  QdraArray<std::int32_t>* CounterOf(Type type);
  void Uncount(Type type);
  bool IsCounted(int index) const;

  CQuanResultsRow* RowAt(Place place);
  std::optional<Place> PlaceOfSample(int sequenceIndex) const;
  int PositionOf(Type type, const auto& matches) const;
  int GridRowOf(int position, int flag, const auto& matches) const;

  Content m_content;
  detail::Owner<CCaliCurve> m_curve;
};

}  // namespace Vexmoor
