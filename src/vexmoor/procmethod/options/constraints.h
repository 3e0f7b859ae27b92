#pragma once

#include <cstdint>

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/qdra_array.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class elements_in_compound : std::int32_t {};
enum class ion_constraints : std::int32_t {};
enum class element_conditions : std::int32_t {};
enum class ion_constraint_types : std::int32_t {};

struct individual_constraint {
  char16_t element[3]{};
  WORD padding6 = 0;
  element_conditions condition{};
  std::int32_t value = 0;
};
static_assert(sizeof(individual_constraint) == 16);

/// A condition on the number of atoms of one element in a hit.
class CIndividualConstraint : public CQDObject {
 public:
  int OnCreate() {
    m_block = {};
    return 1;
  }

  /// The symbol is cut to two units.
  CString Element() const { return GetText(m_block.element); }
  void Element(const CString& symbol) { SetText(m_block.element, symbol); }
  element_conditions Condition() const { return m_block.condition; }
  void Condition(element_conditions value) { m_block.condition = value; }
  int Value() const { return m_block.value; }
  void Value(int value) const { m_block.value = value; }

  bool operator==(const CIndividualConstraint& other) const {
    return SameBytes(m_block, other.m_block);
  }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  mutable individual_constraint m_block;  // clients set the value of a const constraint
};

struct ion_constraint {
  ion_constraint_types type{-1};
  std::int32_t mz = 1;
  std::int32_t from = 1;
  std::int32_t to = 1;
};
static_assert(sizeof(ion_constraint) == 16);

/// A condition on one peak in the spectrum of a hit.
class CIonConstraint : public CQDObject {
 public:
  int OnCreate() {
    m_block = {};
    return 1;
  }

  ion_constraint_types Type() const { return m_block.type; }
  void Type(ion_constraint_types value) { m_block.type = value; }
  int MZ() const { return m_block.mz; }
  void MZ(int value) { m_block.mz = value; }
  int From() const { return m_block.from; }
  void From(int value) const { m_block.from = value; }
  int To() const { return m_block.to; }
  void To(int value) const { m_block.to = value; }

  bool operator==(const CIonConstraint& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  mutable ion_constraint m_block;  // clients set the range of a const constraint
};

struct constraints_info {
  std::int32_t molWtEnabled = 0;
  std::int32_t mnMolWt = 1;
  std::int32_t maxMolWt = 999999;
  std::int32_t nameFragmentEnabled = 0;
  std::int32_t dbEnabled = 0;
  std::int32_t fineEnabled = 0;
  std::int32_t epaEnabled = 0;
  std::int32_t nihEnabled = 0;
  std::int32_t tscaEnabled = 0;
  std::int32_t uspEnabled = 0;
  std::int32_t einecsEnabled = 0;
  std::int32_t rtecsEnabled = 0;
  std::int32_t hodocEnabled = 0;
  std::int32_t irEnabled = 0;
  std::int32_t elementConstraintsEnabled = 0;
  elements_in_compound elementsMethod{};
  std::int32_t ionConstraintsEnabled = 0;
  ion_constraints ionConstraintMethod{};
};
static_assert(sizeof(constraints_info) == 72);

/// What narrows a library search. `OnCreate` keeps the constraints.
class CConstraints : public CQDObject {
 public:
  int MolWtEnabled() const { return m_block.molWtEnabled; }
  void MolWtEnabled(int value) { m_block.molWtEnabled = value; }
  int MnMolWt() const { return m_block.mnMolWt; }
  void MnMolWt(int value) { m_block.mnMolWt = value; }
  int MaxMolWt() const { return m_block.maxMolWt; }
  void MaxMolWt(int value) { m_block.maxMolWt = value; }
  int NameFragmentEnabled() const { return m_block.nameFragmentEnabled; }
  void NameFragmentEnabled(int value) { m_block.nameFragmentEnabled = value; }
  int DBEnabled() const { return m_block.dbEnabled; }
  void DBEnabled(int value) { m_block.dbEnabled = value; }
  int FineEnabled() const { return m_block.fineEnabled; }
  void FineEnabled(int value) { m_block.fineEnabled = value; }
  int EPAEnabled() const { return m_block.epaEnabled; }
  void EPAEnabled(int value) { m_block.epaEnabled = value; }
  int NIHEnabled() const { return m_block.nihEnabled; }
  void NIHEnabled(int value) { m_block.nihEnabled = value; }
  int TSCAEnabled() const { return m_block.tscaEnabled; }
  void TSCAEnabled(int value) { m_block.tscaEnabled = value; }
  int USPEnabled() const { return m_block.uspEnabled; }
  void USPEnabled(int value) { m_block.uspEnabled = value; }
  int EINECSEnabled() const { return m_block.einecsEnabled; }
  void EINECSEnabled(int value) { m_block.einecsEnabled = value; }
  int RTECSEnabled() const { return m_block.rtecsEnabled; }
  void RTECSEnabled(int value) { m_block.rtecsEnabled = value; }
  int HODOCEnabled() const { return m_block.hodocEnabled; }
  void HODOCEnabled(int value) { m_block.hodocEnabled = value; }
  int IREnabled() const { return m_block.irEnabled; }
  void IREnabled(int value) { m_block.irEnabled = value; }
  int ElementConstraintsEnabled() const { return m_block.elementConstraintsEnabled; }
  void ElementConstraintsEnabled(int value) { m_block.elementConstraintsEnabled = value; }
  elements_in_compound ElementsMethod() const { return m_block.elementsMethod; }
  void ElementsMethod(elements_in_compound value) { m_block.elementsMethod = value; }
  int IonConstraintsEnabled() const { return m_block.ionConstraintsEnabled; }
  void IonConstraintsEnabled(int value) { m_block.ionConstraintsEnabled = value; }
  ion_constraints IonConstraintMethod() const { return m_block.ionConstraintMethod; }
  void IonConstraintMethod(ion_constraints value) { m_block.ionConstraintMethod = value; }
  const CString& FragmentName() const { return m_fragmentName; }
  void FragmentName(const CString& text) { m_fragmentName = text; }
  const CString& ElementInCompound() const { return m_elementInCompound; }
  void ElementInCompound(const CString& text) { m_elementInCompound = text; }

  int NumIndividualConstraints() const { return m_elementConstraints.GetSize(); }
  void NumIndividualConstraints(int count) { m_elementConstraints.SetSize(count); }
  CIndividualConstraint& GetIndConstraint(int index) { return m_elementConstraints[index]; }
  const CIndividualConstraint& GetIndConstraint(int index) const {
    return m_elementConstraints[index];
  }
  void AddIndConstraint(const CIndividualConstraint& element) { m_elementConstraints.Add(element); }
  CIndividualConstraint& InsertIndConstraint(int index) {
    return detail::InsertDefault(m_elementConstraints, index);
  }
  void DeleteIndConstraint(int index) { m_elementConstraints.RemoveAt(index); }
  void DeleteAllIndConstraints() { m_elementConstraints.SetSize(0); }

  int NumIonConstraints() const { return m_ionConstraints.GetSize(); }
  void NumIonConstraints(int count) { m_ionConstraints.SetSize(count); }
  CIonConstraint& GetIonConstraint(int index) { return m_ionConstraints[index]; }
  const CIonConstraint& GetIonConstraint(int index) const { return m_ionConstraints[index]; }
  void AddIonConstraint(const CIonConstraint& element) { m_ionConstraints.Add(element); }
  CIonConstraint& InsertIonConstraint(int index) {
    return detail::InsertDefault(m_ionConstraints, index);
  }
  void DeleteIonConstraint(int index) { m_ionConstraints.RemoveAt(index); }
  void DeleteAllIonConstraints() { m_ionConstraints.SetSize(0); }

  bool operator==(const CConstraints& other) const;

 private:
  void Transfer(Archive& ar) override;

  constraints_info m_block;
  CString m_fragmentName;
  CString m_elementInCompound;
  // Mutable, so that const setters reach a list's own element and never the shared default.
  mutable QdraArray<CIndividualConstraint> m_elementConstraints;
  mutable QdraArray<CIonConstraint> m_ionConstraints;
};

}  // namespace Vexmoor
