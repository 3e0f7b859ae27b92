/*
 * Pairs a template's name with a small fixed-layout record of switches, once for reports on
 * samples and once for reports on a sequence. The two classes are built alike, with unchecked
 * accessors, a reset to defaults, a comparison of record and name, and archiving of the record
 * followed by the name. They differ in that a summary report has no switches for types of sample.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The values are the clients'.
enum class template_type : std::int32_t {};

// A new report is off but marked for the four kinds of sample, so setting enabled alone turns it
// on for all of them.
struct report_info {
  std::int32_t enabled = 0;
  std::int32_t stds = 1;
  std::int32_t qcs = 1;
  std::int32_t unknowns = 1;
  std::int32_t other = 1;
  template_type saveAsType{};
};
// Six four-byte fields leave no gap, so no padding field is needed.
static_assert(sizeof(report_info) == 24);

/// A report template, and the types of sample for which it is filled in.
class CReport : public CQDObject {
 public:
  // Assigns a fresh object, so the name is cleared along with the record.
  int OnCreate() {
    *this = {};
    return 1;
  }

  const CString& Name() const { return m_name; }
  void Name(const CString& text) { m_name = text; }
  int Enabled() const { return m_block.enabled; }
  void Enabled(int value) { m_block.enabled = value; }
  int Stds() const { return m_block.stds; }
  void Stds(int value) { m_block.stds = value; }
  int QCs() const { return m_block.qcs; }
  void QCs(int value) { m_block.qcs = value; }
  int Unknowns() const { return m_block.unknowns; }
  void Unknowns(int value) { m_block.unknowns = value; }
  int Other() const { return m_block.other; }
  void Other(int value) { m_block.other = value; }
  template_type SaveAsType() const { return m_block.saveAsType; }
  void SaveAsType(template_type value) { m_block.saveAsType = value; }

  bool operator==(const CReport& other) const {
    return SameBytes(m_block, other.m_block) && m_name == other.m_name;
  }

 private:
  // The same calls serve reading and writing, so changing their order would change the stored
  // format.
  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    ar.String(m_name);
  }

  report_info m_block;
  CString m_name;
};

struct summary_report_info {
  std::int32_t enabled = 0;
  template_type saveAsType{};
};
// Transfer lists no older sizes for this block, so a field added here would need one for data
// already stored.
static_assert(sizeof(summary_report_info) == 8);

/// A template for a report on a whole sequence.
class CSummaryReport : public CQDObject {
 public:
  int OnCreate() {
    *this = {};
    return 1;
  }

  const CString& Name() const { return m_name; }
  void Name(const CString& text) { m_name = text; }
  int Enabled() const { return m_block.enabled; }
  void Enabled(int value) { m_block.enabled = value; }
  template_type SaveAsType() const { return m_block.saveAsType; }
  void SaveAsType(template_type value) { m_block.saveAsType = value; }

  bool operator==(const CSummaryReport& other) const {
    return SameBytes(m_block, other.m_block) && m_name == other.m_name;
  }

 private:
  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    ar.String(m_name);
  }

  summary_report_info m_block;
  CString m_name;
};

}  // namespace Vexmoor
