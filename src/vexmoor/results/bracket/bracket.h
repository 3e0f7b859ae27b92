#pragma once

#include <cstdint>

#include "vexmoor/platform/owner.h"
#include "vexmoor/procmethod/proc_method.h"
#include "vexmoor/results/bracket/bracket_sample.h"
#include "vexmoor/results/quan/quan_file.h"

namespace Vexmoor {

/// Consecutive rows of a sequence that are calibrated and quantified together, with their
/// components and their quantitation.
///
/// Members that add to a list store a copy; an index outside a list throws `std::invalid_argument`.
class CBracket : public CQDObject {
 public:
  /// A bracket reads its quantitation from the bytes that it is given, so it needs nothing of the
  /// document that it belongs to and may outlive it.
  explicit CBracket(const CBaseIO* parent = nullptr);
  CBracket(const CBracket& other);
  CBracket& operator=(const CBracket& other);
  CBracket(CBracket&& other);
  CBracket& operator=(CBracket&& other);
  ~CBracket() override;

  /// Starts again with a default quantitation and method, and with top row 0.
  int OnCreate();

  /// The indexes of its first and last row in the sequence.
  int Start() const { return m_block.start; }
  void Start(int value) { m_block.start = value; }
  int End() const { return m_block.end; }
  void End(int value) { m_block.end = value; }
  /// Whether the rows from `StartOverlap` to `EndOverlap` also begin the next bracket.
  int OverlapWithNext() const { return m_block.overlapWithNext; }
  void OverlapWithNext(int value) { m_block.overlapWithNext = value; }
  int StartOverlap() const { return m_block.startOverlap; }
  void StartOverlap(int value) { m_block.startOverlap = value; }
  int EndOverlap() const { return m_block.endOverlap; }
  void EndOverlap(int value) { m_block.endOverlap = value; }
  /// These two are only kept for the client, and the second is not stored.
  int CurrentResultGridRow() const { return m_block.currentResultGridRow; }
  void CurrentResultGridRow(int value) { m_block.currentResultGridRow = value; }
  std::int32_t TopRowNum() const { return m_topRowNum; }
  void TopRowNum(std::int32_t row) { m_topRowNum = row; }

  /// The bracket owns these documents, which never save themselves. A setter destroys the present
  /// one and keeps a copy of the given one, or none for null. A bracket without a quantitation is
  /// stored with a default one; the method is not stored.
  CQuanFile* QuanFile() const;
  void QuanFile(const CQuanFile* document);
  CProcMethod* ProcMethod() const;
  void ProcMethod(const CProcMethod* document);

  // Components, which it owns and treats as `CProcMethod` does its own.

  int NumComponents() const;
  CComponentIO* GetComponent(const CString& name) const;
  POSITION GetStartComponentPos() const;
  CComponentIO* GetNextComponent(POSITION& pos) const;
  /// Takes over `component`, made with `new`.
  void AddComponent(CComponentIO* component);
  void AddOrReplaceComponent(CComponentIO* component) { AddComponent(component); }
  int DeleteComponent(const CString& name);
  /// Returns 0 on success. A component that had `newName` is no longer listed, but stays alive
  /// until the bracket is destroyed: do not delete it. Adding it takes it back.
  int RenameComponent(const CString& oldName, const CString& newName);
  void RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                        const CString& newName);

  // Its samples.

  int NumBracketSamples() const { return m_samples.GetSize(); }
  int NumSampleBrackets() const { return NumBracketSamples(); }
  CBracketSample& BracketSample(int index) { return m_samples[index]; }
  const CBracketSample& BracketSample(int index) const { return m_samples[index]; }
  CBracketSample& operator[](int index) { return m_samples[index]; }
  const CBracketSample& operator[](int index) const { return m_samples[index]; }
  void AppendBracketSample(const CBracketSample& sample) { m_samples.Add(sample); }
  void InsertBracketSample(int index, const CBracketSample& sample) {
    m_samples.InsertAt(index, sample);
  }
  void DeleteBracketSample(int index) { m_samples.RemoveAt(index); }
  void RemoveAllBracketSamples() { m_samples.SetSize(0); }

  // The client's selection among them.

  int NumSelectedSamples() const { return m_selected.GetSize(); }
  int& SelectedSample(int index) { return m_selected[index]; }
  int SelectedSample(int index) const { return m_selected[index]; }
  void AppendSelectedSample(int sample) { m_selected.Add(sample); }
  void InsertSelectedSample(int index, int sample) { m_selected.InsertAt(index, sample); }
  void DeleteSelectedSample(int index) { m_selected.RemoveAt(index); }
  void RemoveAllSelectedSamples() { m_selected.SetSize(0); }

 private:
  struct Block {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t overlapWithNext = 0;
    std::int32_t startOverlap = 0;
    std::int32_t endOverlap = 0;
    std::int32_t currentResultGridRow = 0;
  };
  static_assert(sizeof(Block) == 24);

  /// The components, the quantitation and the method.
  struct Owned;

  void Transfer(Archive& ar) override;
  Owned& Held() const;

  Block m_block;
  QdraArray<std::int32_t> m_selected;
  QdraArray<CBracketSample> m_samples;
  /// Null until it is first needed: most brackets of a long sequence are replaced unseen.
  mutable detail::Owner<Owned> m_owned;
  std::int32_t m_topRowNum = 0;
};

}  // namespace Vexmoor
