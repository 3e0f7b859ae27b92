/*
 * Records which processing steps a sample has been through, as one byte per step in a block that
 * is stored and compared whole. The getters take any nonzero byte as done.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The steps of processing that a sample has been through.
class CProcessingStatus : public CQDObject {
 public:
  int OnCreate() {
    m_block = {};
    return 1;
  }

  bool QuanPerformed() const { return m_block.quanPerformed != 0; }
  // A `bool` converts to 0 or 1, so flags set this way also compare equal byte by byte.
  void QuanPerformed(bool value) { m_block.quanPerformed = value; }
  bool QualPeakDetectionPerformed() const { return m_block.qualPeakDetectionPerformed != 0; }
  void QualPeakDetectionPerformed(bool value) { m_block.qualPeakDetectionPerformed = value; }
  bool SpecEnhancementPerformed() const { return m_block.specEnhancementPerformed != 0; }
  void SpecEnhancementPerformed(bool value) { m_block.specEnhancementPerformed = value; }
  bool LibrarySearchPerformed() const { return m_block.librarySearchPerformed != 0; }
  void LibrarySearchPerformed(bool value) { m_block.librarySearchPerformed = value; }

  /// Whether any step but quantitation was.
  bool QualPerformed() const {
    return QualPeakDetectionPerformed() || SpecEnhancementPerformed() || LibrarySearchPerformed();
  }

  bool operator==(const CProcessingStatus& other) const {
    return SameBytes(m_block, other.m_block);
  }

 private:
  struct Block {
    std::uint8_t quanPerformed = 0;
    std::uint8_t qualPeakDetectionPerformed = 0;
    std::uint8_t specEnhancementPerformed = 0;
    std::uint8_t librarySearchPerformed = 0;
  };
  // Four single bytes leave no padding, which could otherwise make equal records differ in
  // `operator==`.
  static_assert(sizeof(Block) == 4);

  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    // Data from before 25 counts as quantified, whatever its byte says. This must follow the
    // block, which would overwrite the flag when read.
    if (ar.Before(25)) QuanPerformed(true);
  }

  Block m_block;
};

}  // namespace Vexmoor
