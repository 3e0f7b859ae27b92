/*
 * Moves programs and custom reports through an archive, and turns a report into a program by
 * splitting its command line and mapping its codes to flags.
 */
#include "vexmoor/procmethod/options/program.h"

namespace Vexmoor {

void CProgram::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_programName);
  ar.String(m_parameters);
}

CProgram CCustReport::ToProgram() const {
  CProgram program;
  std::u16string_view command = m_fileName;
  // Done before the split, so that the ampersand stays out of the name and parameters. A command
  // of "calc %1&" gives the name "calc ", space included, and the parameters "%1".
  if (command.ends_with(u'&')) {
    program.Sync(0);
    command.remove_suffix(1);
  }
  // Without a percent sign, find gives npos, so the name is the whole command and the parameters
  // are empty.
  const std::u16string_view name = command.substr(0, command.find(u'%'));
  program.ProgramName(name);
  program.Parameters(command.substr(name.size()));

  program.Enabled(ActionCode() != action_code::None && ActionCode() != action_code::Withdrawn);
  if (ActionCode() == action_code::Action1) program.Action(program_action{1});

  const condition_code when = ConditionCode();
  // Always, or a code outside the list, leaves the four flags at their default of 1. Never passes
  // this test but matches none of the comparisons below, so it clears all four.
  if (when >= condition_code::Never && when <= condition_code::QCs &&
      when != condition_code::Always) {
    program.Stds(when == condition_code::Standards);
    program.QCs(when == condition_code::QCs);
    program.Unknowns(when == condition_code::Unknowns);
    program.Other(when == condition_code::Other);
  }
  return program;
}

void CCustReport::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_fileName);
}

}  // namespace Vexmoor
