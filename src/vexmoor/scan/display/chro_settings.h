// The groups of settings within those of a chromatogram view. Flags are 0 or 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/scan/display/display_types.h"

namespace Vexmoor {

namespace detail {
/// The data system's setting, or 2.
int DefaultRetentionTimePrecision();
}  // namespace detail

// The order and sizes of the fields are the stored format: two doubles and two 4-byte values make
// the 24 bytes that are asserted below.
struct RTChroNorm {
  double IntensityMin = 0;
  double IntensityMax = 100;
  normalizeType NormType = normalizeType::Default;
  std::int32_t FixScale = 0;
};
// Catches a field that is added, removed or resized, but not two of equal size that change places.
static_assert(sizeof(RTChroNorm) == 24);

/// The intensity range of a chromatogram view.
class CRTChroNorm : public detail::BlockRecord<RTChroNorm> {
 public:
  // Gives the block itself, so a write through it changes the record just as the setters do,
  // without a check.
  RTChroNorm& rRTChroNorm() { return m_block; }
  const RTChroNorm& rRTChroNorm() const { return m_block; }

  double IntensityMin() const { return m_block.IntensityMin; }
  // Stored as given: nothing here keeps the minimum below the maximum, so a caller that moves both
  // may do so in either order.
  void IntensityMin(double value) { m_block.IntensityMin = value; }
  double IntensityMax() const { return m_block.IntensityMax; }
  void IntensityMax(double value) { m_block.IntensityMax = value; }
  normalizeType NormType() const { return m_block.NormType; }
  void NormType(normalizeType value) { m_block.NormType = value; }
  int FixScale() const { return m_block.FixScale; }
  void FixScale(int value) { m_block.FixScale = value; }
};

struct RTChroLabel {
  std::int32_t LabelTime = 1;
  std::int32_t LabelScan = 0;
  std::int32_t LabelBase = 0;
  std::int32_t LabelFlags = 0;
  std::int32_t LabelOffset = 1;
  std::int32_t Rotate = 0;
  std::int32_t Boxed = 0;
  // Fills the gap that would otherwise open before the next double: seven 4-byte fields end at
  // byte 28, and the double starts at 32. Being a field, it is set to 0 instead of holding stray
  // bytes.
  std::uint32_t reserved = 0;
  double LabelOffsetDigits = 1;
  double LabelThreshold = 0;
  std::int32_t LabelArea = 0;
  std::int32_t LabelSN = 0;
  std::int32_t LabelHeight = 0;
  // Asked anew for each block that is built with its defaults, so a changed setting affects later
  // blocks and leaves existing ones alone.
  std::int32_t RTPrecision = detail::DefaultRetentionTimePrecision();  ///< Decimal places.
};
// LabelArea must stay at byte 48, because blocks from before revision 15 end there and Transfer
// fills in the fields that follow.
static_assert(sizeof(RTChroLabel) == 64 && offsetof(RTChroLabel, LabelArea) == 48);

/// What the peaks of a chromatogram are labelled with, and how.
class CRTChroLabel : public detail::BlockRecord<RTChroLabel> {
 public:
  RTChroLabel& rRTChroLabel() { return m_block; }
  const RTChroLabel& rRTChroLabel() const { return m_block; }

  int LabelTime() const { return m_block.LabelTime; }
  void LabelTime(int value) { m_block.LabelTime = value; }
  int LabelScan() const { return m_block.LabelScan; }
  void LabelScan(int value) { m_block.LabelScan = value; }
  int LabelBase() const { return m_block.LabelBase; }
  void LabelBase(int value) { m_block.LabelBase = value; }
  int LabelFlags() const { return m_block.LabelFlags; }
  void LabelFlags(int value) { m_block.LabelFlags = value; }
  int LabelOffset() const { return m_block.LabelOffset; }
  void LabelOffset(int value) { m_block.LabelOffset = value; }
  int Rotate() const { return m_block.Rotate; }
  void Rotate(int value) { m_block.Rotate = value; }
  int Boxed() const { return m_block.Boxed; }
  void Boxed(int value) { m_block.Boxed = value; }
  double LabelOffsetDigits() const { return m_block.LabelOffsetDigits; }
  void LabelOffsetDigits(double value) { m_block.LabelOffsetDigits = value; }
  double LabelThreshold() const { return m_block.LabelThreshold; }
  void LabelThreshold(double value) { m_block.LabelThreshold = value; }
  int LabelArea() const { return m_block.LabelArea; }
  void LabelArea(int value) { m_block.LabelArea = value; }
  int LabelSN() const { return m_block.LabelSN; }
  void LabelSN(int value) { m_block.LabelSN = value; }
  int LabelHeight() const { return m_block.LabelHeight; }
  void LabelHeight(int value) { m_block.LabelHeight = value; }
  int RTPrecision() const { return m_block.RTPrecision; }
  void RTPrecision(int value) { m_block.RTPrecision = value; }

 private:
  // Overrides the base's transfer, since this group has to fill in values that older revisions did
  // not store.
  void Transfer(Archive& ar) override;
};

// The two doubles come first, so the four 4-byte values fill bytes 16 to 31 without padding, and
// no reserved field is needed.
struct RTChroOther {
  double TimeRangeStart = 0;  ///< Minutes.
  double TimeRangeEnd = 250;
  // Separate from the type and the number of points, so switching smoothing off keeps both for
  // when it is switched on again.
  std::int32_t SmoothingEnabled = 0;
  SmoothingTypes SmoothType = SmoothingTypes::Default;
  std::int32_t SmoothPts = 7;
  // Holds only the colour; the flag DrawBackdrop lies in RTChroStyle.
  COLORREF BackDropColor = Color::kLightGrey;
};
static_assert(sizeof(RTChroOther) == 32);

/// The time range, smoothing and backdrop of a chromatogram view.
class CRTChroOther : public detail::BlockRecord<RTChroOther> {
 public:
  RTChroOther& rRTChroOther() { return m_block; }
  const RTChroOther& rRTChroOther() const { return m_block; }

  double TimeRangeStart() const { return m_block.TimeRangeStart; }
  void TimeRangeStart(double value) { m_block.TimeRangeStart = value; }
  double TimeRangeEnd() const { return m_block.TimeRangeEnd; }
  void TimeRangeEnd(double value) { m_block.TimeRangeEnd = value; }
  int SmoothingEnabled() const { return m_block.SmoothingEnabled; }
  void SmoothingEnabled(int value) { m_block.SmoothingEnabled = value; }
  SmoothingTypes SmoothType() const { return m_block.SmoothType; }
  void SmoothType(SmoothingTypes value) { m_block.SmoothType = value; }
  int SmoothPts() const { return m_block.SmoothPts; }
  void SmoothPts(int value) { m_block.SmoothPts = value; }
  COLORREF BackDropColor() const { return m_block.BackDropColor; }
  void BackDropColor(COLORREF value) { m_block.BackDropColor = value; }
};

struct RTChroStyle {
  /// The other values are the client's. The field hides the name: write `enum RTChroStyle::Style`.
  enum class Style : std::int32_t { Default = 0 };

  std::int32_t Overlay = 0;
  // Puts Elevation at byte 8, where a double is aligned, and makes the gap a zeroed field.
  std::uint32_t reserved = 0;
  double Elevation = 30;
  double Skew = 0;
  std::int32_t DrawBackdrop = 1;
  // The keyword enum is needed because the field hides the type of the same name. The initialiser
  // can still say Style::Default, as the lookup of a name before :: passes over fields.
  enum Style Style = Style::Default;
};
// The offset check holds Style to the last four bytes, so that it and DrawBackdrop, which are
// equal in size, cannot change places unnoticed.
static_assert(sizeof(RTChroStyle) == 32 && offsetof(RTChroStyle, Style) == 28);

/// How the traces of a chromatogram view are drawn and stacked.
class CRTChroStyle : public detail::BlockRecord<RTChroStyle> {
 public:
  RTChroStyle& rRTChroStyle() { return m_block; }
  const RTChroStyle& rRTChroStyle() const { return m_block; }

  int Overlay() const { return m_block.Overlay; }
  void Overlay(int value) { m_block.Overlay = value; }
  double Elevation() const { return m_block.Elevation; }
  void Elevation(double value) { m_block.Elevation = value; }
  double Skew() const { return m_block.Skew; }
  void Skew(double value) { m_block.Skew = value; }
  int DrawBackdrop() const { return m_block.DrawBackdrop; }
  void DrawBackdrop(int value) { m_block.DrawBackdrop = value; }
  enum RTChroStyle::Style Style() const { return m_block.Style; }
  void Style(enum RTChroStyle::Style value) { m_block.Style = value; }
};

}  // namespace Vexmoor
