/*
 * Holds the vial position and tray layout of a sample as a record that can be stored. The numbers
 * and the shape sit in one plain block, which is transferred whole, while the tray name is a
 * string of its own beside it. The setters store what they are given without checking it against
 * the tray's size.
 */
#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

enum class eTrayShapes : std::int32_t {
  Rectangular = 0,
  Circular = 1,
  StaggeredOdd = 2,
  StaggeredEven = 3,
  Unknown = 4,
};

/// A constant text; "illegal" for an unlisted shape.
const char16_t* TranslateTrayShapeToString(eTrayShapes shape);

/// Where the sample's vial stood in the autosampler.
class CASInfo : public CQDObject {
 public:
  int OnCreate();

  int TrayIndex() const { return m_block.trayIndex; }
  void TrayIndex(int value) { m_block.trayIndex = value; }
  int VialIndex() const { return m_block.vialIndex; }
  void VialIndex(int value) { m_block.vialIndex = value; }
  int VialsPerTray() const { return m_block.vialsPerTray; }
  void VialsPerTray(int value) { m_block.vialsPerTray = value; }
  int VialsPerTrayX() const { return m_block.vialsPerTrayX; }
  void VialsPerTrayX(int value) { m_block.vialsPerTrayX = value; }
  int VialsPerTrayY() const { return m_block.vialsPerTrayY; }
  void VialsPerTrayY(int value) { m_block.vialsPerTrayY = value; }
  eTrayShapes TrayShape() const { return m_block.trayShape; }
  void TrayShape(eTrayShapes value) { m_block.trayShape = value; }
  const CString& TrayName() const { return m_trayName; }
  void TrayName(const CString& text) { m_trayName = text; }

 private:
  struct Block {
    // `OnCreate` brings these initialisers back, so a reset record has -1 for both indices.
    std::int32_t trayIndex = -1;
    std::int32_t vialIndex = -1;
    std::int32_t vialsPerTray = 0;
    std::int32_t vialsPerTrayX = 0;
    std::int32_t vialsPerTrayY = 0;
    eTrayShapes trayShape = eTrayShapes::Unknown;
  };
  // Six fields of 4 bytes each. The block is stored as it lies in memory, so a changed field would
  // alter the stored layout.
  static_assert(sizeof(Block) == 24);

  void Transfer(Archive& ar) override;

  Block m_block;
  CString m_trayName;
};

}  // namespace Vexmoor
