/*
 * Holds two separate sets of choices for labelling peaks. CPeakOptions packs its on/off choices
 * into the bits of one word, which its accessors reach through a pair of mask helpers, and adds a
 * width. CDisplayOptions keeps its choices as whole integers, with a width of its own. Neither
 * reads from the other, so a change in one does not show in the other.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// How peaks are labelled in a chromatogram.
class CPeakOptions : public CQDObject {
 public:
  /// Restores the defaults, but for the signal-to-noise, saturation, boxed and rotated flags.
  int OnCreate() {
    // Clears the bits of mask 0x3E and leaves the rest. From 0x42, 0x40 remains, and the next line
    // makes it 0x41.
    SetFlag(kScanNumber | kArea | kBasePeak | kHeight | kISTDResp, 0);
    // The new block is built from the old flags before it replaces them; the width, not named
    // here, goes back to 0.01.
    m_block = {.labelFlags = m_block.labelFlags | kRetentionTime};
    return 1;
  }

  int LabelWithRetentionTime() const { return IsFlagSet(kRetentionTime); }
  void LabelWithRetentionTime(int on) { SetFlag(kRetentionTime, on); }
  int LabelWithScanNumber() const { return IsFlagSet(kScanNumber); }
  void LabelWithScanNumber(int on) { SetFlag(kScanNumber, on); }
  int LabelWithArea() const { return IsFlagSet(kArea); }
  void LabelWithArea(int on) { SetFlag(kArea, on); }
  int LabelWithBasePeak() const { return IsFlagSet(kBasePeak); }
  void LabelWithBasePeak(int on) { SetFlag(kBasePeak, on); }
  int LabelWithHeight() const { return IsFlagSet(kHeight); }
  void LabelWithHeight(int on) { SetFlag(kHeight, on); }
  int LabelWithISTDResp() const { return IsFlagSet(kISTDResp); }
  void LabelWithISTDResp(int on) { SetFlag(kISTDResp, on); }
  int LabelWithSignalToNoise() const { return IsFlagSet(kSignalToNoise); }
  void LabelWithSignalToNoise(int on) { SetFlag(kSignalToNoise, on); }
  int LabelWithSaturationFlag() const { return IsFlagSet(kSaturationFlag); }
  void LabelWithSaturationFlag(int on) { SetFlag(kSaturationFlag, on); }
  int LabelBoxed() const { return IsFlagSet(kBoxed); }
  void LabelBoxed(int on) { SetFlag(kBoxed, on); }
  int LabelRotated() const { return IsFlagSet(kRotated); }
  void LabelRotated(int on) { SetFlag(kRotated, on); }
  double ExcessWidth() const { return m_block.excessWidth; }
  void ExcessWidth(double value) { m_block.excessWidth = value; }

 private:
  // The base is unsigned and 32 bits wide because kRotated uses the top bit.
  enum LabelFlag : DWORD {
    kRetentionTime = 0x01,
    kScanNumber = 0x02,
    kArea = 0x04,
    kBasePeak = 0x08,
    kHeight = 0x10,
    kISTDResp = 0x20,
    kSignalToNoise = 0x40,
    kSaturationFlag = 0x80,
    kBoxed = 0x4000'0000,
    kRotated = 0x8000'0000,
  };
  struct Block {
    DWORD labelFlags = kRetentionTime;
    std::int32_t padding4 = 0;
    double excessWidth = 0.01;
  };
  static_assert(sizeof(Block) == 16);

  // Gives 1 or 0 rather than the bit itself; comparing with the mask requires every bit of it to
  // be set.
  int IsFlagSet(DWORD mask) const { return (m_block.labelFlags & mask) == mask; }
  // Any non-zero value turns the bits on, and bits outside the mask are kept.
  void SetFlag(DWORD mask, int on) {
    m_block.labelFlags = on ? m_block.labelFlags | mask : m_block.labelFlags & ~mask;
  }

  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

// The padding is named and set to 0, so that width falls on byte 16 with no undefined gap before
// it.
struct display_options {
  std::int32_t retTime = 1;
  std::int32_t scanNumber = 0;
  std::int32_t area = 0;
  std::int32_t padding12 = 0;
  double width = 0.01;
};
static_assert(sizeof(display_options) == 24);

/// A shorter choice of peak labels, which clients store on their own.
class CDisplayOptions : public CQDObject {
 public:
  // Resets the whole record, where CPeakOptions keeps four of its flags.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  int RetTime() const { return m_block.retTime; }
  // Kept as given: 5 comes back as 5, where a flag of CPeakOptions would come back as 1.
  void RetTime(int value) { m_block.retTime = value; }
  int ScanNumber() const { return m_block.scanNumber; }
  void ScanNumber(int value) { m_block.scanNumber = value; }
  int Area() const { return m_block.area; }
  void Area(int value) { m_block.area = value; }
  double Width() const { return m_block.width; }
  void Width(double value) { m_block.width = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  display_options m_block;
};

}  // namespace Vexmoor
