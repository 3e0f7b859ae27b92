// The groups of settings within those of a spectrum view. Flags are 0 or 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/scan/display/display_types.h"

namespace Vexmoor {

// The two doubles come first and the two 4-byte fields after them, so 16 + 8 = 24 bytes leave no
// padding.
struct RTSpecNorm {
  double MinIntensity = 0;
  double MaxIntensity = 100;
  normalizeType NormalizeTo = normalizeType::Default;
  std::int32_t ScaleAllSame = 1;
};
// BlockRecord passes the struct to the archive as one block, so its layout is the stored format.
// The check catches a change of size but not of order: swapping MinIntensity and MaxIntensity
// would still give 24 bytes, yet exchange the two values in records already stored.
static_assert(sizeof(RTSpecNorm) == 24);

/// The intensity range of a spectrum view.
class CRTSpecNorm : public detail::BlockRecord<RTSpecNorm> {
 public:
  // Refers to the same block that the accessors below use, so a change made either way is seen by
  // both. OnCreate assigns to that block in place, and the reference stays valid.
  RTSpecNorm& rRTSpecNorm() { return m_block; }
  const RTSpecNorm& rRTSpecNorm() const { return m_block; }

  double MinIntensity() const { return m_block.MinIntensity; }
  // Does not compare the value with MaxIntensity. A caller that needs an ascending range has to
  // keep both ends in order itself.
  void MinIntensity(double value) { m_block.MinIntensity = value; }
  double MaxIntensity() const { return m_block.MaxIntensity; }
  void MaxIntensity(double value) { m_block.MaxIntensity = value; }
  normalizeType NormalizeTo() const { return m_block.NormalizeTo; }
  void NormalizeTo(normalizeType value) { m_block.NormalizeTo = value; }
  int ScaleAllSame() const { return m_block.ScaleAllSame; }
  void ScaleAllSame(int value) { m_block.ScaleAllSame = value; }
};

struct RTSpecColor {
  COLORREF RegularColor = Color::kBlack;
  // Blue is the highest of the three colour bytes: 0x800000 is blue 128, green 0 and red 0.
  COLORREF SaturatedColor = Color::kDarkBlue;
  COLORREF ProfileColor = Color::kBlack;
  COLORREF ZeroColor = Color::kLightGrey;
  COLORREF HundredColor = Color::kBlack;
  // The five colours above take 5 × 4 = 20 bytes, the whole block before version 39. This colour
  // and the next follow them, so the older, shorter block still lines up with the start of the
  // struct.
  COLORREF ExceptionColor = Color::kBlack;
  COLORREF ReferenceColor = Color::kBlack;
};
// Seven colours of 4 bytes. A further colour belongs at the end and needs its own size entry in
// Transfer, as the last two have.
static_assert(sizeof(RTSpecColor) == 28);

/// The colours of a spectrum view.
class CRTSpecColor : public detail::BlockRecord<RTSpecColor> {
 public:
  RTSpecColor& rRTSpecColor() { return m_block; }
  const RTSpecColor& rRTSpecColor() const { return m_block; }

  COLORREF RegularColor() const { return m_block.RegularColor; }
  void RegularColor(COLORREF value) { m_block.RegularColor = value; }
  COLORREF SaturatedColor() const { return m_block.SaturatedColor; }
  void SaturatedColor(COLORREF value) { m_block.SaturatedColor = value; }
  COLORREF ProfileColor() const { return m_block.ProfileColor; }
  void ProfileColor(COLORREF value) { m_block.ProfileColor = value; }
  COLORREF ZeroColor() const { return m_block.ZeroColor; }
  void ZeroColor(COLORREF value) { m_block.ZeroColor = value; }
  COLORREF HundredColor() const { return m_block.HundredColor; }
  void HundredColor(COLORREF value) { m_block.HundredColor = value; }
  COLORREF ExceptionColor() const { return m_block.ExceptionColor; }
  void ExceptionColor(COLORREF value) { m_block.ExceptionColor = value; }
  COLORREF ReferenceColor() const { return m_block.ReferenceColor; }
  void ReferenceColor(COLORREF value) { m_block.ReferenceColor = value; }

 private:
  // Replaces the inherited Transfer, which passes the block without a size for older versions.
  // OnCreate is still the inherited one and resets all seven colours.
  void Transfer(Archive& ar) override;
};

// Six 4-byte fields fill 24 bytes, so the doubles start at a multiple of 8 without padding. One
// more 4-byte field before them would need a reserved partner.
struct RTSpecLabel {
  std::int32_t LabelMass = 1;
  std::int32_t LabelDecimals = 1;
  std::int32_t LabelFlags = 0;
  std::int32_t LabelOffset = 1;
  std::int32_t Rotate = 0;
  std::int32_t Boxed = 0;
  // A double, although the other label settings above it are integers, so a fraction such as 2.5
  // is stored as given.
  double Digits = 3;
  double LabelThreshold = 0;
};
static_assert(sizeof(RTSpecLabel) == 40);

/// What the peaks of a spectrum are labelled with, and how.
class CRTSpecLabel : public detail::BlockRecord<RTSpecLabel> {
 public:
  RTSpecLabel& rRTSpecLabel() { return m_block; }
  const RTSpecLabel& rRTSpecLabel() const { return m_block; }

  int LabelMass() const { return m_block.LabelMass; }
  // Stores the number as it is: a 2 is not turned into 1, so callers keep flags to 0 or 1
  // themselves.
  void LabelMass(int value) { m_block.LabelMass = value; }
  int LabelDecimals() const { return m_block.LabelDecimals; }
  void LabelDecimals(int value) { m_block.LabelDecimals = value; }
  int LabelFlags() const { return m_block.LabelFlags; }
  void LabelFlags(int value) { m_block.LabelFlags = value; }
  int LabelOffset() const { return m_block.LabelOffset; }
  void LabelOffset(int value) { m_block.LabelOffset = value; }
  int Rotate() const { return m_block.Rotate; }
  void Rotate(int value) { m_block.Rotate = value; }
  int Boxed() const { return m_block.Boxed; }
  void Boxed(int value) { m_block.Boxed = value; }
  double Digits() const { return m_block.Digits; }
  void Digits(double value) { m_block.Digits = value; }
  double LabelThreshold() const { return m_block.LabelThreshold; }
  void LabelThreshold(double value) { m_block.LabelThreshold = value; }
};

// Each switch is separate from the values it governs. Turning smoothing or a background region off
// keeps its points or times for when it is turned on again.
struct RTSpecOther {
  std::int32_t SmoothingEnabled = 0;
  SmoothingTypes SmoothType = SmoothingTypes::Default;
  std::int32_t SmoothPts = 7;
  std::int32_t BkgRgn1Active = 0;
  double BkgRgn1LoTime = 100;
  double BkgRgn1HiTime = 200;
  std::int32_t BkgRgn2Active = 0;
  // Fills bytes 36 to 39, which would otherwise be padding before the double at offset 40. As a
  // named field it is stored as 0 by default and not as an undefined value.
  std::uint32_t reserved1 = 0;
  double BkgRgn2LoTime = 100;
  double BkgRgn2HiTime = 200;
  std::int32_t Average = 0;
  // Rounds the struct up to a multiple of 8: Average ends at byte 60, and the doubles require 64.
  std::uint32_t reserved2 = 0;
};
// The offset is checked as well because padding can hide a lost field: without reserved2 the size
// would still be 64.
static_assert(sizeof(RTSpecOther) == 64 && offsetof(RTSpecOther, Average) == 56);

/// The smoothing, background regions (in minutes) and averaging of a spectrum view.
class CRTSpecOther : public detail::BlockRecord<RTSpecOther> {
 public:
  RTSpecOther& rRTSpecOther() { return m_block; }
  const RTSpecOther& rRTSpecOther() const { return m_block; }

  int SmoothingEnabled() const { return m_block.SmoothingEnabled; }
  void SmoothingEnabled(int value) { m_block.SmoothingEnabled = value; }
  SmoothingTypes SmoothType() const { return m_block.SmoothType; }
  void SmoothType(SmoothingTypes value) { m_block.SmoothType = value; }
  int SmoothPts() const { return m_block.SmoothPts; }
  void SmoothPts(int value) { m_block.SmoothPts = value; }
  int BkgRgn1Active() const { return m_block.BkgRgn1Active; }
  void BkgRgn1Active(int value) { m_block.BkgRgn1Active = value; }
  double BkgRgn1LoTime() const { return m_block.BkgRgn1LoTime; }
  // Changes only the low end of region 1. It neither activates the region nor compares the time
  // with the high end, so a caller sets BkgRgn1Active and both times.
  void BkgRgn1LoTime(double value) { m_block.BkgRgn1LoTime = value; }
  double BkgRgn1HiTime() const { return m_block.BkgRgn1HiTime; }
  void BkgRgn1HiTime(double value) { m_block.BkgRgn1HiTime = value; }
  int BkgRgn2Active() const { return m_block.BkgRgn2Active; }
  void BkgRgn2Active(int value) { m_block.BkgRgn2Active = value; }
  double BkgRgn2LoTime() const { return m_block.BkgRgn2LoTime; }
  void BkgRgn2LoTime(double value) { m_block.BkgRgn2LoTime = value; }
  double BkgRgn2HiTime() const { return m_block.BkgRgn2HiTime; }
  void BkgRgn2HiTime(double value) { m_block.BkgRgn2HiTime = value; }
  int Average() const { return m_block.Average; }
  void Average(int value) { m_block.Average = value; }
};

struct RTSpecRanges {
  double MassRangeLow = 0;
  double MassRangeHigh = 250;
  std::int32_t FixScale = 0;
  // Takes bytes 20 to 23, so that ScaleVal starts at offset 24 without unnamed padding.
  std::uint32_t reserved = 0;
  // Has a value even while FixScale is 0, so switching FixScale on without setting a scale uses
  // 1,000,000.
  double ScaleVal = 1'000'000;
  std::int32_t XloIsAsterisk = 1;  ///< The low end is shown as "*".
  std::int32_t XhiIsAsterisk = 1;
};
static_assert(sizeof(RTSpecRanges) == 40 && offsetof(RTSpecRanges, ScaleVal) == 24);

/// The mass range and scale of a spectrum view.
class CRTSpecRanges : public detail::BlockRecord<RTSpecRanges> {
 public:
  RTSpecRanges& rRTSpecRanges() { return m_block; }
  const RTSpecRanges& rRTSpecRanges() const { return m_block; }

  double MassRangeLow() const { return m_block.MassRangeLow; }
  // Leaves XloIsAsterisk alone. After MassRangeLow(150) on a default object the flag is still 1,
  // so a caller that wants the number shown also calls XloIsAsterisk(0). The high end works the
  // same way with XhiIsAsterisk.
  void MassRangeLow(double value) { m_block.MassRangeLow = value; }
  double MassRangeHigh() const { return m_block.MassRangeHigh; }
  void MassRangeHigh(double value) { m_block.MassRangeHigh = value; }
  int FixScale() const { return m_block.FixScale; }
  void FixScale(int value) { m_block.FixScale = value; }
  double ScaleVal() const { return m_block.ScaleVal; }
  void ScaleVal(double value) { m_block.ScaleVal = value; }
  int XloIsAsterisk() const { return m_block.XloIsAsterisk; }
  void XloIsAsterisk(int value) { m_block.XloIsAsterisk = value; }
  int XhiIsAsterisk() const { return m_block.XhiIsAsterisk; }
  void XhiIsAsterisk(int value) { m_block.XhiIsAsterisk = value; }
};

}  // namespace Vexmoor
