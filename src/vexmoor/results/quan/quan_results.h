#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/results/quan/results_row.h"

namespace Vexmoor {

struct QuanResults {
  eResultsType resultType = eResultsType::Standard;
};
static_assert(sizeof(QuanResults) == 4);

/// A component's results for one kind of sample: rows, and beside them the sequence index of each
/// row's sample. The two lists can be changed, and stored, out of step. An index outside a list
/// throws `std::invalid_argument`.
class CQuanResults : public CQDObject {
 public:
  /// Empties the sequence indexes, and keeps the rows.
  int OnCreate() {
    RemoveAllSeqIndexes();
    return 1;
  }

  /// As shallow as the comparison of rows.
  bool operator==(const CQuanResults& other) const {
    return ResultType() == other.ResultType() && m_rows == other.m_rows &&
           m_seqIndexes == other.m_seqIndexes;
  }

  QuanResults& Info() { return m_block; }
  const QuanResults& Info() const { return m_block; }
  /// Only clients set it.
  eResultsType ResultType() const { return m_block.resultType; }
  void ResultType(eResultsType value) { m_block.resultType = value; }

  int NumResultRows() const { return m_rows.GetSize(); }
  CQuanResultsRow& operator[](int index) { return m_rows[index]; }
  const CQuanResultsRow& operator[](int index) const { return m_rows[index]; }
  /// Appends a copy.
  void AddResultsRow(const CQuanResultsRow* row) { m_rows.Add(detail::Pointee(row)); }
  /// These two also remove the sequence indexes.
  void DeleteResultRow(int index) {
    m_rows.RemoveAt(index);
    if (index < NumSeqIndexes()) RemoveSeqIndex(index);
  }
  void DeleteAllResultRows() {
    m_rows.SetSize(0);
    RemoveAllSeqIndexes();
  }

  int NumSeqIndexes() const { return m_seqIndexes.GetSize(); }
  int GetSeqIndex(int index) const { return m_seqIndexes[index]; }
  void AddSeqIndex(int value) { m_seqIndexes.Add(value); }
  void Insert(int index, int value) { m_seqIndexes.InsertAt(index, value); }
  void RemoveSeqIndex(int index) { m_seqIndexes.RemoveAt(index); }
  void RemoveAllSeqIndexes() { m_seqIndexes.SetSize(0); }

  /// Whether there is a row at `index`, and `sequenceIndex` stands beside it.
  bool IsRowOfSample(int index, int sequenceIndex) const {
    return index >= 0 && index < NumResultRows() && index < NumSeqIndexes() &&
           GetSeqIndex(index) == sequenceIndex;
  }

 private:
  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    ar.List(m_rows);
    ar.List(m_seqIndexes);
  }

  QuanResults m_block;
  QdraArray<CQuanResultsRow> m_rows;
  QdraArray<std::int32_t> m_seqIndexes;
};

}  // namespace Vexmoor
