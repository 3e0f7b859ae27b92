#pragma once

#include <algorithm>
#include <compare>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vexmoor/core/archive.h"
#include "vexmoor/core/named_map.h"
#include "vexmoor/platform/list_control.h"
#include "vexmoor/platform/string_map.h"
#include "vexmoor/procmethod/component/component.h"
#include "vexmoor/procmethod/options/options.h"

namespace Vexmoor::detail {

/// The components of a document, each filed under its own name, with the operations that all such
/// documents offer. `T` is `CComponentIO`, or a record in which `DefinitionOf` finds one.
template <class T, class DefinitionOf = std::identity>
class ComponentMap {
 public:
  /// `&CComponentIO::CalLevels` or `&CComponentIO::QCLevels`.
  using LevelList = const QdraArray<CLevel>& (CComponentIO::*)() const;

  int Count() const { return m_components.Count(); }
  T* Find(const CString& name) const { return m_components.Find(name); }
  POSITION Start() const { return m_components.Start(); }
  T* Next(POSITION& pos) const { return m_components.Next(pos); }
  /// Pairs of a name and a `std::unique_ptr<T>`.
  auto begin() const { return m_components.begin(); }
  auto end() const { return m_components.end(); }

  /// Takes over `component` and destroys the one that had its name. One that is already filed
  /// changes nothing; null throws `std::invalid_argument`.
  void Add(T* component) {
    if (!m_components.Holds(&Pointee(component))) m_components.File(m_displaced.Adopt(component));
  }
  /// 0 when there is no such component.
  int Delete(const CString& name) { return m_components.Delete(name); }
  void Clear() { m_components.Clear(); }

  /// Renames the component and the other components' references to it. Returns 0 on success, and 1
  /// when there is no such component. One that had `newName` leaves the map but lives as long as
  /// it. The names come by value because callers pass the very texts that this changes.
  int Rename(CString oldName, CString newName) {
    std::unique_ptr<T> component = m_components.Take(oldName);
    if (!component) return 1;
    CComponentIO& definition = Definition(*component);
    definition.ComponentName(newName);
    RenameReferences(definition.TypeIndex() == component_type::InternalStandard,
                     definition.UseAsRTReference(), oldName, newName);
    m_displaced.Keep(m_components.File(std::move(component)));
    return 0;
  }

  void RenameReferences(int istd, int rt, CString oldName, CString newName) {
    ForEach([&](CComponentIO& c) {
      if (istd && c.IsQuantified() && c.ISTDReference() == oldName) c.ISTDReference(newName);
      if (rt && c.RTReference() == oldName) c.RTReference(newName);
    });
  }

  void ClearAllCalLevels() {
    ForEach([](CComponentIO& c) {
      if (c.IsQuantified()) c.ClearAllCalLevels();
    });
  }
  void ClearOneCalLevel(const CString& levelName) {
    ForEach([&](CComponentIO& c) {
      if (c.IsQuantified()) c.ClearOneCalLevel(levelName);
    });
  }
  void ChangeCalibrationMode(cal_standards mode) {
    ForEach(mode == cal_standards::Internal
                ? &CComponentIO::ChangingFromExternalToInternalCalibration
                : &CComponentIO::ChangingFromInternalToExternalCalibration);
  }

  /// Calls `visit(level)` for those levels of every target and surrogate.
  template <class Visit>
  void ForEachLevel(LevelList levels, Visit visit) const {
    ForEach([&](const CComponentIO& c) {
      if (!c.IsQuantified()) return;
      for (const CLevel& level : (c.*levels)()) visit(level);
    });
  }

  /// Adds the level names that `names` lacks, and puts them at the front of `ordered`, unless that
  /// is null, in ascending order of the amount with which each was first met.
  void FindUniqueLevels(LevelList levels, CMapStringToPtr& names, CStringArray* ordered) const {
    std::vector<const CLevel*> found;
    ForEachLevel(levels, [&](const CLevel& level) {
      if (names.Contains(level.LevelName())) return;
      names.SetAt(level.LevelName(), nullptr);
      found.push_back(&level);
    });
    if (!ordered) return;
    // A total order, since a stored amount can be NaN.
    std::ranges::stable_sort(found, [](const CLevel* a, const CLevel* b) {
      return std::is_lt(std::weak_order(a->BaseAmount(), b->BaseAmount()));
    });
    int index = 0;
    for (const CLevel* level : found) ordered->InsertAt(index++, level->LevelName());
  }

  /// Makes `list` the names of the components of a `component_type`; `RTReference` stands for the
  /// components of any type that serve as one.
  void FillWithNames(ListControl* list, int type) const {
    Pointee(list).ResetContent();
    for (const auto& [name, component] : m_components) {
      if (IsOfType(Definition(*component), component_type{type})) list->AddString(name);
    }
  }
  void FillWithCalLevels(ListControl* list) const {
    CMapStringToPtr names;
    FindUniqueLevels(&CComponentIO::CalLevels, names, nullptr);
    Pointee(list).ResetContent();
    for (const auto& entry : names) list->AddString(entry.first);
  }

  /// A count and the components, which reading adds to the map; of two with one name the later
  /// stays. Returns the count as stored.
  int Transfer(Archive& ar) { return m_components.Transfer(ar); }
  /// The same, behind a count that the caller has moved.
  void TransferElements(Archive& ar, int count) { m_components.TransferElements(ar, count); }

 private:
  struct ByDefinitionName {
    static const CString& Of(T& component) { return Definition(component).ComponentName(); }
  };

  static CComponentIO& Definition(T& component) { return DefinitionOf{}(component); }

  static bool IsOfType(const CComponentIO& component, component_type type) {
    switch (type) {
      case component_type::All: return true;
      case component_type::RTReference: return component.UseAsRTReference() != 0;
      case component_type::Target:
      case component_type::InternalStandard:
      case component_type::Surrogate: return component.TypeIndex() == type;
      default: return false;
    }
  }

  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& entry : m_components) std::invoke(visit, Definition(*entry.second));
  }

  NamedMap<T, ByDefinitionName> m_components;
  Displaced<T> m_displaced;
};

}  // namespace Vexmoor::detail
