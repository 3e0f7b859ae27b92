#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

/// How the readings of a UV-like device are scaled.
enum class enumAbsorbanceUnits : std::int32_t {
  Unknown = 0,  ///< Not determined yet.
  AU = 1,
  MilliAU = 2,
  MicroAU = 3,
  OtherMilli = 6,
  OtherMicro = 8,
};

struct inst_id {
  std::int32_t isValid = 0;
  enumAbsorbanceUnits absorbanceUnits = enumAbsorbanceUnits::Unknown;
};
static_assert(sizeof(inst_id) == 8);

/// Which instrument a device is, and how its data are labelled.
class CInstID : public CQDObject {
 public:
  int OnCreate();

  int IsValid() const { return m_block.isValid; }
  void IsValid(int valid) { m_block.isValid = valid; }
  enumAbsorbanceUnits GetAbsorbanceUnits() const { return m_block.absorbanceUnits; }
  void SetAbsorbanceUnits(enumAbsorbanceUnits units) { m_block.absorbanceUnits = units; }

  int NumChannelLabels() const { return m_channelLabels.GetSize(); }
  void NumChannelLabels(int count) { m_channelLabels.SetSize(count); }
  CString& ChannelLabel(int index) { return m_channelLabels[index]; }
  const CString& ChannelLabel(int index) const { return m_channelLabels[index]; }

  const CString& InstName() const { return m_name; }
  void InstName(const CString& text) { m_name = text; }
  const CString& InstModel() const { return m_model; }
  void InstModel(const CString& text) { m_model = text; }
  const CString& InstSerialNumber() const { return m_serialNumber; }
  void InstSerialNumber(const CString& text) { m_serialNumber = text; }
  const CString& SoftwareRev() const { return m_softwareRev; }
  void SoftwareRev(const CString& text) { m_softwareRev = text; }
  const CString& HardwareRev() const { return m_hardwareRev; }
  void HardwareRev(const CString& text) { m_hardwareRev = text; }
  const CString& Flags() const { return m_flags; }
  void Flags(const CString& text) { m_flags = text; }
  const CString& Xaxis() const { return m_xAxis; }
  void Xaxis(const CString& text) { m_xAxis = text; }
  const CString& Yaxis() const { return m_yAxis; }
  void Yaxis(const CString& text) { m_yAxis = text; }

 private:
  void Transfer(Archive& ar) override;

  inst_id m_block;
  QdraArray<CString> m_channelLabels;
  CString m_name;
  CString m_model;
  CString m_serialNumber;
  CString m_softwareRev;
  CString m_hardwareRev;
  CString m_flags;
  CString m_xAxis;
  CString m_yAxis;
};

/// Whether the instrument's precursor masses are precise enough for filters to match them at the
/// run's own precision, and not within a fixed 0.4.
bool IsPRXSolenneFile(const CInstID& id);

}  // namespace Vexmoor
