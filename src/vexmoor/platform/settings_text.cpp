#include "vexmoor/platform/settings_text.h"

#include <algorithm>
#include <charconv>

namespace Vexmoor::detail {
namespace {

constexpr auto npos = std::string_view::npos;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

bool IsWithin(std::string_view section, std::string_view outer) {
  return section.starts_with(outer) &&
         (section.size() == outer.size() || section[outer.size()] == SettingsText::kSeparator);
}

}  // namespace

std::string SettingsText::Escape(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool isOuterBlank = byte == ' ' && (i == 0 || i + 1 == text.size());
    if (byte < ' ' || isOuterBlank || std::string_view("%\\=[#").find(text[i]) != npos) {
      escaped += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    } else {
      escaped += text[i];
    }
  }
  return escaped;
}

std::string SettingsText::Unescape(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    unsigned char byte = 0;
    const bool isEscape =
        text[0] == '%' && text.size() >= 3 &&
        std::from_chars(&text[1], text.data() + 3, byte, 16).ptr == text.data() + 3;
    plain += isEscape ? static_cast<char>(byte) : text[0];
    text.remove_prefix(isEscape ? 3 : 1);
  }
  return plain;
}

SettingsText::SettingsText(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  while (!text.empty()) {
    const std::string_view whole = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(whole.size() + 1, text.size()));
    const std::string_view content = Trimmed(whole);
    const bool isTitle = content.starts_with('[') && content.ends_with(']');
    if (isTitle) section = Trimmed(content.substr(1, content.size() - 2));

    Line line{std::string(whole), section, {}, {}};
    if (const auto equals = content.find('='); equals != npos && !isTitle && content[0] != '#') {
      line.name = Trimmed(content.substr(0, equals));
      line.value = Trimmed(content.substr(equals + 1));
    }
    m_lines.push_back(std::move(line));
  }
}

std::string SettingsText::ToString() const {
  std::string text;
  for (const Line& line : m_lines) text.append(line.text).push_back('\n');
  return text;
}

bool SettingsText::Has(std::string_view section) const {
  return std::ranges::any_of(m_lines,
                             [&](const Line& line) { return IsWithin(line.section, section); });
}

std::optional<std::string_view> SettingsText::Find(std::string_view section,
                                                   std::string_view name) const {
  const auto found = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](const Line& line) {
    return line.name == name && line.section == section;
  });
  if (name.empty() || found == m_lines.rend()) return std::nullopt;
  return found->value;
}

void SettingsText::Set(const std::string& section, const std::string& name,
                       const std::string& value) {
  Line entry{name + " = " + value, section, name, value};
  auto end = m_lines.end();
  bool hasSection = false;
  for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
    if (line->section != section || Trimmed(line->text).empty()) continue;
    if (line->name == name) {
      *line = std::move(entry);
      return;
    }
    if (!hasSection) end = line.base();
    hasSection = true;
  }
  if (!hasSection) end = m_lines.insert(end, {"[" + section + "]", section, {}, {}}) + 1;
  m_lines.insert(end, std::move(entry));
}

bool SettingsText::Remove(std::string_view section) {
  return std::erase_if(m_lines, [&](const Line& line) { return IsWithin(line.section, section); });
}

}  // namespace Vexmoor::detail
