/*
 * Holds the settings of a library search as one fixed-layout record, plus two parts of variable
 * length: the user library's name and the list of libraries to search. The accessors read and
 * write the record's fields directly, without checking ranges. The list is resized through methods
 * that keep the record's library count equal to its size, and that count has no accessor of its
 * own. Comparison and archiving take in the record, the name and the list together.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class similarity_mode : std::int32_t {};
// The fixed base lets the enum carry any 32-bit number, although no value is named; {} is 0.
enum class identity_mode : std::int32_t {};
enum class search_type : std::int32_t {};

// Stored as one block, so the order and widths of the fields are part of the format. The padding
// is a named field set to 0, since an unnamed gap could hold undefined bytes.
struct library_search_options {
  similarity_mode similarityMode{};
  identity_mode identityMode{};
  search_type searchType{};
  std::int32_t molWt = 0;
  std::int32_t searchMWEnabled = 0;
  std::int32_t reverseSearch = 0;
  std::int32_t appendUserLib = 0;
  std::int32_t searchMW = 1;
  double numMaxHits = 5.0;
  // Starts at 1 because OnCreate puts one name in the list.
  std::int32_t libraryCount = 1;
  std::int32_t matchFactor = 0;
  std::int32_t reverseMatchFactor = 0;
  std::int32_t probabilityPercent = 0;
  std::int32_t applyMassDefect = 0;
  std::int32_t massDefect1 = 0;
  std::int32_t massDefect2 = 300;
  std::int32_t padding68 = 0;
  double massDefectMass1 = 1.0;
  double massDefectMass2 = 1000.0;
};
// Sixteen four-byte fields, padding included, and three doubles: 64 + 24 = 88.
static_assert(sizeof(library_search_options) == 88);
// Transfer names this offset as the length of the older block, so a field added before this one
// would shift what older data holds.
static_assert(offsetof(library_search_options, applyMassDefect) == 56);

/// How spectra are searched for in libraries, and in which.
class CLibrarySearchOptions : public CQDObject {
 public:
  // Without this call the list would be empty while the record's count is already 1.
  CLibrarySearchOptions() { OnCreate(); }

  /// Restores the defaults; those of the mass defect come from the data system's settings.
  int OnCreate();

  similarity_mode SimilarityMode() const { return m_block.similarityMode; }
  void SimilarityMode(similarity_mode value) { m_block.similarityMode = value; }
  identity_mode IdentityMode() const { return m_block.identityMode; }
  void IdentityMode(identity_mode value) { m_block.identityMode = value; }
  search_type SearchType() const { return m_block.searchType; }
  void SearchType(search_type value) { m_block.searchType = value; }
  int MolWt() const { return m_block.molWt; }
  void MolWt(int value) { m_block.molWt = value; }
  int SearchMWEnabled() const { return m_block.searchMWEnabled; }
  void SearchMWEnabled(int value) { m_block.searchMWEnabled = value; }
  int ReverseSearch() const { return m_block.reverseSearch; }
  void ReverseSearch(int value) { m_block.reverseSearch = value; }
  int AppendUserLib() const { return m_block.appendUserLib; }
  void AppendUserLib(int value) { m_block.appendUserLib = value; }
  int SearchMW() const { return m_block.searchMW; }
  void SearchMW(int value) { m_block.searchMW = value; }
  double NumMaxHits() const { return m_block.numMaxHits; }
  void NumMaxHits(double value) { m_block.numMaxHits = value; }
  int MatchFactor() const { return m_block.matchFactor; }
  void MatchFactor(int value) { m_block.matchFactor = value; }
  int ReverseMatchFactor() const { return m_block.reverseMatchFactor; }
  void ReverseMatchFactor(int value) { m_block.reverseMatchFactor = value; }
  int ProbabilityPercent() const { return m_block.probabilityPercent; }
  void ProbabilityPercent(int value) { m_block.probabilityPercent = value; }
  const CString& UserLibrary() const { return m_userLibrary; }
  void UserLibrary(const CString& text) { m_userLibrary = text; }

  // Clients call these setters on const options.
  int ApplyMassDefect() const { return m_block.applyMassDefect; }
  // Writes through the mutable record, so a const object can still change, and with it the outcome
  // of a comparison.
  void ApplyMassDefect(int value) const { m_block.applyMassDefect = value; }
  int MassDefect1() const { return m_block.massDefect1; }
  void MassDefect1(int value) const { m_block.massDefect1 = value; }
  int MassDefect2() const { return m_block.massDefect2; }
  void MassDefect2(int value) const { m_block.massDefect2 = value; }
  double MassDefectMass1() const { return m_block.massDefectMass1; }
  void MassDefectMass1(double value) const { m_block.massDefectMass1 = value; }
  double MassDefectMass2() const { return m_block.massDefectMass2; }
  void MassDefectMass2(double value) const { m_block.massDefectMass2 = value; }

  // The libraries to search. An index outside the list throws `std::invalid_argument`.

  int GetSearchListSize() const { return m_libraries.GetSize(); }
  /// Sets the size, despite its name.
  void GetSearchListSize(int count);
  // The reference lets a client rename an entry in place; the count stays right because the size
  // does not change.
  CString& GetSearchListItem(int index) { return m_libraries[index]; }
  const CString& GetSearchListItem(int index) const { return m_libraries[index]; }
  /// Returns the new name's index.
  int AddSearchListItem(const CString& name);
  // Returns the inserted name itself for the caller to fill in, where AddSearchListItem returns an
  // index.
  CString& InsertSearchListItem(int index);
  // The whole range must lie in the list; otherwise it throws before anything is removed. A count
  // of 0 changes nothing, even at the index just past the end.
  void RemoveSearchListItemAt(int index, int count = 1);
  // Goes through the resizing overload so that the count becomes 0 along with the list.
  void RemoveAllSearchListItems() { GetSearchListSize(0); }

  bool operator==(const CLibrarySearchOptions& other) const;

 protected:
  /// 1 when `names` are the libraries to search, in the same order and case; 0 for null.
  int CompareStringArray(const CStringArray* names) const;

 private:
  // One routine serves both directions, so its order of block, user library and names is the
  // stored order.
  void Transfer(Archive& ar) override;

  mutable library_search_options m_block;  // its library count follows the list
  CString m_userLibrary;
  QdraArray<CString> m_libraries;
};

}  // namespace Vexmoor
