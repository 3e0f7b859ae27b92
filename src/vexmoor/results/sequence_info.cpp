/*
 * Sets the defaults of a sequence's display settings, guards access to its columns and labels, and
 * transfers them. Reading ends in NormaliseAfterReading, which brings data of older revisions into
 * today's layout.
 */
#include "vexmoor/results/sequence_info.h"

#include <algorithm>
#include <numeric>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/settings.h"

namespace Vexmoor {

using detail::At;

namespace {

constexpr std::int16_t kDefaultWidth = 80;
/// The column that revision 25 added, and that clients hide while its width is negative.
constexpr std::size_t kAddedColumn = 6;

}  // namespace

int CSequenceInfo::OnCreate() {
  int mode = 0;
  GetVexmoorProcessingMode(mode);
  // Mode 0 gives WholeSequence and any other mode ClearAndUpdate. Fields that are not named here
  // return to their initial values.
  m_block = {.bracketType = mode ? eBracketTypes::ClearAndUpdate : eBracketTypes::WholeSequence,
             .processingMode = eProcessingMode{mode}};
  m_block.widths.fill(kDefaultWidth);
  std::iota(m_block.positions.begin(), m_block.positions.end(), std::int16_t{0});
  m_extendedUserLabels = {};
  return sizeof m_block;
}

std::int16_t CSequenceInfo::ColumnWidth(int type) const { return At(m_block.widths, type); }

void CSequenceInfo::ColumnWidth(std::int16_t width, int type) { At(m_block.widths, type) = width; }

std::int16_t CSequenceInfo::TypeToColumnPosition(int type) const {
  return At(m_block.positions, type);
}

void CSequenceInfo::TypeToColumnPosition(std::int16_t position, int type) {
  At(m_block.positions, type) = position;
}

const CString& CSequenceInfo::UserLabel(int index) const { return At(m_userLabels, index); }

void CSequenceInfo::UserLabel(const CString& text, int index) { At(m_userLabels, index) = text; }

const CString& CSequenceInfo::UserLabelEx(int index) const {
  // Index 20, for example, falls back to label 0 instead of reaching the throwing check.
  return At(m_extendedUserLabels, detail::Holds(m_extendedUserLabels, index) ? index : 0);
}

void CSequenceInfo::UserLabelEx(const CString& text, int index) {
  if (detail::Holds(m_extendedUserLabels, index)) At(m_extendedUserLabels, index) = text;
}

void CSequenceInfo::Transfer(Archive& ar) {
  // Before revision 25 the block had 52 bytes: three 4-byte fields and 20 widths of 2 bytes.
  // Before revision 42 it had 96, everything but the processing mode.
  ar.Block(m_block, {{25, 52}, {42, 96}});
  for (CString& label : m_userLabels) ar.String(label);
  if (ar.Since(25)) ar.String(m_trayConfiguration);
  if (ar.Since(58)) {
    for (CString& label : m_extendedUserLabels) ar.String(label);
  }
  if (ar.Reading()) NormaliseAfterReading(ar);
}

void CSequenceInfo::NormaliseAfterReading(const Archive& ar) {
  auto& widths = m_block.widths;
  // The 20 old widths fill places 0 to 19, so places 5 to 19 move up to 6 to 20. The ranges
  // overlap, and copying forwards would spread width 5 over all the later columns.
  if (ar.Before(25)) {
    // The added column is as wide as the one before it.
    std::copy_backward(widths.begin() + kAddedColumn - 1, widths.end() - 1, widths.end());
    std::iota(m_block.positions.begin(), m_block.positions.end(), std::int16_t{0});
    m_trayConfiguration.Empty();
  }
  if (ar.Before(42)) m_block.processingMode = {};
  // Comes after the shift, so that the column added to an old file is hidden too: 80 becomes -80.
  // A width that is already negative stays as it is.
  if (BracketType() != eBracketTypes::ClearAndUpdate && widths[kAddedColumn] > 0) {
    widths[kAddedColumn] = static_cast<std::int16_t>(-widths[kAddedColumn]);
  }
}

}  // namespace Vexmoor
