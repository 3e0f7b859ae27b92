/*
 * Holds the scores, times and size of one candidate peak as a block of doubles, with its key name
 * beside it, and passes both through an archive. The setters store what they are given, unchecked.
 */
#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// A peak that the search for a component considered, with its scores.
class CFindCandidate : public CQDObject {
 public:
  // Assigning a fresh object clears the key name as well as the numbers.
  int OnCreate() {
    *this = {};
    return 1;
  }

  /// The name under which a results file keeps the candidate.
  const CString& KeyName() const { return m_keyName; }
  // Changes only the record; a map that has already filed it under the old name is not told.
  void KeyName(const CString& text) { m_keyName = text; }

  /// The forward, reverse and match scores.
  double FOR() const { return m_block.forwardFit; }
  void FOR(double value) { m_block.forwardFit = value; }
  double REV() const { return m_block.reverseFit; }
  void REV(double value) { m_block.reverseFit = value; }
  double MAT() const { return m_block.match; }
  void MAT(double value) { m_block.match = value; }

  double FoundRT() const { return m_block.foundRT; }
  void FoundRT(double value) { m_block.foundRT = value; }
  double StartRT() const { return m_block.startRT; }
  void StartRT(double value) { m_block.startRT = value; }
  double EndRT() const { return m_block.endRT; }
  void EndRT(double value) { m_block.endRT = value; }
  double Area() const { return m_block.area; }
  void Area(double value) { m_block.area = value; }
  double Height() const { return m_block.height; }
  void Height(double value) { m_block.height = value; }

 private:
  struct Block {
    double forwardFit = 0.0;
    double reverseFit = 0.0;
    double match = 0.0;
    double foundRT = 0.0;
    double startRT = 0.0;
    double endRT = 0.0;
    double area = 0.0;
    double height = 0.0;
  };
  // Eight doubles of 8 bytes make 64, without padding. The block is stored as it lies in memory,
  // so a new or reordered field changes the file format.
  static_assert(sizeof(Block) == 64);

  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    ar.String(m_keyName);
  }

  Block m_block;
  CString m_keyName;
};

}  // namespace Vexmoor
