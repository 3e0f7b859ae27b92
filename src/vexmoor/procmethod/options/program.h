#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class program_action : std::int32_t {};
enum class program_export_type : std::int32_t {};
enum class export_types : std::int32_t {};
enum class export_content : std::int32_t {};

struct program_info {
  std::int32_t enabled = 0;
  std::int32_t stds = 1;
  std::int32_t qcs = 1;
  std::int32_t unknowns = 1;
  std::int32_t other = 1;
  std::int32_t sync = 1;
  program_action action{};
  program_export_type exportType{};
};
static_assert(sizeof(program_info) == 32);

/// A program that a client runs after processing a sample of the chosen types.
class CProgram : public CQDObject {
 public:
  int OnCreate() {
    *this = {};
    return 1;
  }

  const CString& ProgramName() const { return m_programName; }
  void ProgramName(const CString& text) { m_programName = text; }
  const CString& Parameters() const { return m_parameters; }
  void Parameters(const CString& text) { m_parameters = text; }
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
  int Sync() const { return m_block.sync; }
  void Sync(int value) { m_block.sync = value; }
  program_action Action() const { return m_block.action; }
  void Action(program_action value) { m_block.action = value; }
  program_export_type ExportType() const { return m_block.exportType; }
  void ExportType(program_export_type value) { m_block.exportType = value; }

  /// The parameters do not count.
  bool operator==(const CProgram& other) const {
    return SameBytes(m_block, other.m_block) && m_programName == other.m_programName;
  }

 private:
  void Transfer(Archive& ar) override;

  program_info m_block;
  CString m_programName;
  CString m_parameters;
};

/// The samples for which a custom report is made.
enum class condition_code : std::int32_t {
  Never = 0,
  Always = 1,
  Other = 2,
  Standards = 3,
  Unknowns = 4,
  QCs = 5
};

/// What a custom report becomes as a program; the first and the last become disabled ones.
enum class action_code : std::int32_t { None = 0, Action1 = 1, Action0 = 2, Withdrawn = 3 };

struct cust_report_info {
  condition_code conditionCode{};
  action_code actionCode{};
  export_types exportType{};
  export_content exportContent{};
};
static_assert(sizeof(cust_report_info) == 16);

/// The form in which methods below revision 25 kept their programs.
class CCustReport : public CQDObject {
 public:
  /// The command line: parameters start at the first "%", and a final "&" means not to wait.
  const CString& FileName() const { return m_fileName; }
  void FileName(const CString& text) { m_fileName = text; }
  condition_code ConditionCode() const { return m_block.conditionCode; }
  void ConditionCode(condition_code value) { m_block.conditionCode = value; }
  action_code ActionCode() const { return m_block.actionCode; }
  void ActionCode(action_code value) { m_block.actionCode = value; }
  export_types ExportType() const { return m_block.exportType; }
  void ExportType(export_types value) { m_block.exportType = value; }
  export_content ExportContent() const { return m_block.exportContent; }
  void ExportContent(export_content value) { m_block.exportContent = value; }

  /// The program that takes this report's place.
  CProgram ToProgram() const;

 private:
  void Transfer(Archive& ar) override;

  cust_report_info m_block;
  CString m_fileName;
};

}  // namespace Vexmoor
