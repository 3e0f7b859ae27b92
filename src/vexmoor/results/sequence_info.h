#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/results/bracket_types.h"

namespace Vexmoor {

/// The values are the data system's settings'.
enum class eProcessingMode : std::int32_t {};

/// How a sequence is shown and cut into brackets. A column type outside 0 to 20, or a user label
/// outside 0 to 4, throws `std::invalid_argument`.
class CSequenceInfo : public CQDObject {
 public:
  static constexpr int kColumnTypes = 21;
  static constexpr int kUserLabels = 5;
  static constexpr int kExtendedUserLabels = 15;

  CSequenceInfo() { OnCreate(); }

  /// Restores the defaults for the configured processing mode, but keeps the five user labels and
  /// the tray configuration. Returns the size of the block.
  int OnCreate();

  /// A number of the client's, which does not follow the sequence's rows.
  int Rows() const { return m_block.rows; }
  void Rows(int value) { m_block.rows = value; }
  void IncRows() { m_block.rows = static_cast<std::int32_t>(m_block.rows + std::int64_t{1}); }
  void DecRows() { m_block.rows = static_cast<std::int32_t>(m_block.rows - std::int64_t{1}); }

  eBracketTypes BracketType() const { return m_block.bracketType; }
  void BracketType(eBracketTypes value) { m_block.bracketType = value; }
  int ColumnConfig() const { return m_block.columnConfig; }
  void ColumnConfig(int value) { m_block.columnConfig = value; }
  eProcessingMode ProcessingMode() const { return m_block.processingMode; }
  void ProcessingMode(eProcessingMode value) { m_block.processingMode = value; }

  /// Reading makes width 6 negative, unless the bracket type is `ClearAndUpdate`.
  std::int16_t ColumnWidth(int type) const;
  void ColumnWidth(std::int16_t width, int type);
  std::int16_t TypeToColumnPosition(int type) const;
  void TypeToColumnPosition(std::int16_t position, int type);

  const CString& UserLabel(int index) const;
  void UserLabel(const CString& text, int index);
  /// An index outside the fifteen labels reads label 0 and sets nothing.
  const CString& UserLabelEx(int index) const;
  void UserLabelEx(const CString& text, int index);
  const CString& TrayConfiguration() const { return m_trayConfiguration; }
  void TrayConfiguration(const CString& text) { m_trayConfiguration = text; }

 private:
  struct Block {
    std::int32_t rows = 0;
    eBracketTypes bracketType = eBracketTypes::WholeSequence;
    std::int32_t columnConfig = 0;
    std::array<std::int16_t, kColumnTypes> widths{};
    std::array<std::int16_t, kColumnTypes> positions{};
    eProcessingMode processingMode{};
  };
  static_assert(sizeof(Block) == 100 && offsetof(Block, positions) == 54);

  void Transfer(Archive& ar) override;
  void NormaliseAfterReading(const Archive& ar);

  Block m_block;
  std::array<CString, kUserLabels> m_userLabels;
  CString m_trayConfiguration;
  std::array<CString, kExtendedUserLabels> m_extendedUserLabels;
};

}  // namespace Vexmoor
