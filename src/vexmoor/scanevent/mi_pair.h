/*
 * Keeps a mass and its intensity together in one plain block, which the accessors read and write
 * singly and which equality and the archive handle as a whole.
 */
#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// A mass and an intensity.
class CMIPair : public CQDObject {
 public:
  explicit CMIPair(double mass = 0.0, double intensity = 0.0) : m_block{mass, intensity} {}

  double Mass() const { return m_block.mass; }
  void Mass(double value) { m_block.mass = value; }
  double Intensity() const { return m_block.intensity; }
  void Intensity(double value) { m_block.intensity = value; }

  /// Compares the stored bytes, so 0.0 and -0.0 differ.
  bool operator==(const CMIPair& other) const { return SameBytes(m_block, other.m_block); }

 private:
  struct Block {
    double mass;
    double intensity;
  };
  // Two doubles fill 16 bytes without padding, so comparing bytes sees nothing but the values.
  static_assert(sizeof(Block) == 16);

  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

}  // namespace Vexmoor
