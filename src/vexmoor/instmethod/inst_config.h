#pragma once

#include <array>
#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/arguments.h"

namespace Vexmoor {

/// How a device is run.
enum class InstrumentControl : std::int32_t {
  /// Its settings come from the instrument method.
  Method,
  ContactClosure,
};

inline constexpr int kExternalDetectors = 4;

struct instconfiginfo {
  std::int32_t extDetInUse[kExternalDetectors] = {};
  // from revision 8
  InstrumentControl lcControl = InstrumentControl::Method;
  InstrumentControl asControl = InstrumentControl::Method;
  InstrumentControl detControl = InstrumentControl::Method;
};
static_assert(sizeof(instconfiginfo) == 28);

/// The instruments that a method was made for. "AS" is the autosampler, "DAD" the diode-array
/// detector and "AD" the analog-to-digital converter.
class CInstConfig : public CQDObject {
 public:
  /// 1 when the two differ in how a device is controlled, or in the description of the MS, the LC,
  /// the autosampler or the converter.
  int RebootRequired(const CInstConfig& other) const;

  const CString& Inlet() const { return m_inlet; }
  void Inlet(const CString& text) { m_inlet = text; }
  const CString& MSdescription() const { return m_msDescription; }
  void MSdescription(const CString& text) { m_msDescription = text; }
  const CString& UVdescription() const { return m_uvDescription; }
  void UVdescription(const CString& text) { m_uvDescription = text; }
  const CString& DADdescription() const { return m_dadDescription; }
  void DADdescription(const CString& text) { m_dadDescription = text; }
  const CString& LCdescription() const { return m_lcDescription; }
  void LCdescription(const CString& text) { m_lcDescription = text; }
  const CString& Autosampler() const { return m_autosampler; }
  void Autosampler(const CString& text) { m_autosampler = text; }
  const CString& ADdescription() const { return m_adDescription; }
  void ADdescription(const CString& text) { m_adDescription = text; }

  const CString& MSModel() const { return m_msModel; }
  void MSModel(const CString& text) { m_msModel = text; }
  const CString& MSSerialNum() const { return m_msSerialNum; }
  void MSSerialNum(const CString& text) { m_msSerialNum = text; }
  const CString& LCModel() const { return m_lcModel; }
  void LCModel(const CString& text) { m_lcModel = text; }
  const CString& LCSerialNum() const { return m_lcSerialNum; }
  void LCSerialNum(const CString& text) { m_lcSerialNum = text; }
  const CString& DetModel() const { return m_detModel; }
  void DetModel(const CString& text) { m_detModel = text; }
  const CString& DetSerialNum() const { return m_detSerialNum; }
  void DetSerialNum(const CString& text) { m_detSerialNum = text; }
  const CString& ASModel() const { return m_asModel; }
  void ASModel(const CString& text) { m_asModel = text; }
  const CString& ASSerialNum() const { return m_asSerialNum; }
  void ASSerialNum(const CString& text) { m_asSerialNum = text; }

  InstrumentControl LCControl() const { return m_block.lcControl; }
  void LCControl(InstrumentControl value) { m_block.lcControl = value; }
  InstrumentControl ASControl() const { return m_block.asControl; }
  void ASControl(InstrumentControl value) { m_block.asControl = value; }
  InstrumentControl DetControl() const { return m_block.detControl; }
  void DetControl(InstrumentControl value) { m_block.detControl = value; }

  /// The external detectors are 0 to 3; any other index throws `std::invalid_argument`.
  const CString& ExtDetDesc(int index) const { return detail::At(m_extDetDesc, index); }
  void ExtDetDesc(int index, const CString& text) { detail::At(m_extDetDesc, index) = text; }
  int ExtDetInUse(int index) const { return detail::At(m_block.extDetInUse, index); }
  void ExtDetInUse(int index, int inUse) { detail::At(m_block.extDetInUse, index) = inUse; }

 private:
  void Transfer(Archive& ar) override;
  void DeriveControls();

  instconfiginfo m_block;
  CString m_inlet;
  CString m_msDescription;
  CString m_uvDescription;
  CString m_dadDescription;
  CString m_lcDescription;
  CString m_autosampler;
  CString m_adDescription;
  CString m_msModel;
  CString m_msSerialNum;
  CString m_lcModel;
  CString m_lcSerialNum;
  CString m_detModel;
  CString m_detSerialNum;
  CString m_asModel;
  CString m_asSerialNum;
  std::array<CString, kExternalDetectors> m_extDetDesc;
};

}  // namespace Vexmoor
