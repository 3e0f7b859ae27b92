#pragma once

#include "vexmoor/platform/cxx20.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexmoor::detail {

/// The lines of a settings file: "[section]", "name = value", and anything else, which is kept as
/// it stands. Sections, names and values are passed in their escaped form.
class SettingsText {
 public:
  /// Joins the names of nested keys in a section's title.
  static constexpr char kSeparator = '\\';

  /// Writes as "%XX" every byte that would otherwise change the meaning of a line.
  static std::string Escape(std::string_view text);
  static std::string Unescape(std::string_view text);

  explicit SettingsText(std::string_view text = {});
  std::string ToString() const;

  /// Whether there is such a section, or one nested in it.
  bool Has(std::string_view section) const;
  /// Of several such values, the last.
  std::optional<std::string_view> Find(std::string_view section, std::string_view name) const;

  void Set(const std::string& section, const std::string& name, const std::string& value);
  /// Also removes the sections nested in it. Returns whether there was any.
  bool Remove(std::string_view section);

 private:
  struct Line {
    std::string text;
    std::string section;
    /// Empty unless the line holds a value.
    std::string name;
    std::string value;
  };

  std::vector<Line> m_lines;
};

}  // namespace Vexmoor::detail
