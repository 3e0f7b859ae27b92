// A `TextKind`, then a text. Filters and formats are UTF-8.
#include <limits>

#include "inputs.h"
#include "support/open_and_use.h"
#include "support/world.h"
#include "vexmoor/core/csv.h"
#include "vexmoor/core/string_format.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::fuzz {
namespace {

// Parses a filter, prints it and parses the print, then compares and merges the two. Nothing
// requires them to be equal; the calls only have to survive.
void UseFilter(const CString& text) {
  CVX_FilterStruct parsed;
  parsed.ParseFilter(text, 0);
  if (!parsed.FilterInRng(text)) return;
  CFilter filter;
  parsed.ToCFilter(&filter);
  CScanEvent().TestScan(&filter);

  CFilter again;
  // If the printed text is turned down, `again` stays a default filter and the calls below still
  // run.
  if (parsed.FilterInRng(filter.GetFilterString())) parsed.ToCFilter(&again);
  filter.Compare(again);
  filter.PassFilter(again, 0.5, 0.1);
  filter += again;
  filter.GetFilterString(5, 40);
}

void UseCsv(ByteView bytes) {
  // The parser takes a file name, so the bytes go through a file, unconverted.
  test::Bytes(bytes).ToFile(test::WorldPath("text.csv"));
  CSVParser parser;
  parser.Parse(test::WorldName("text.csv"));
  for (CSVToken token; parser.GetNextToken(token);) {
    test::Require((token.text != nullptr) == (token.type == CSVToken::Text), "texts have a text");
  }
}

void UseFormat(const CString& text) {
  const double real = ParseDouble(text.View()).value;
  const int whole = ParseInt(text.View(), 0).value;
  // The text is the format, so its conversions need not match the arguments in type or number:
  // "%s" first meets a double here. The second call offers fewer arguments.
  Format(text.View(), real, whole, u"wide", "narrow", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<double>::quiet_NaN(), -1e308);
  Format(text.View(), whole, whole, real);

  const int width = text.GetLength() % 24;
  // The width lies within 0 to 23 and the radix within 2 to 36: a text of 35 characters gives 11
  // and 2.
  const int radix = 2 + text.GetLength() % 35;
  DWORD bits = 0;
  KV_STRING_FORMAT_StringToNumber(text, bits, nullptr, radix);
  KV_STRING_FORMAT_NumberToString(whole, width, whole, radix, bits);
  KV_STRING_FORMAT_NumberToString(real, width, whole, bits, width % 2);
}

}  // namespace

void Run(ByteView input) {
  if (input.empty()) return;
  const ByteView bytes = input.subspan(1);
  const CString text =
      CString::FromUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  // The remainder makes any first byte a valid kind; 7 becomes `Csv`.
  switch (static_cast<TextKind>(std::to_integer<int>(input[0]) % kTextKinds)) {
    case TextKind::Filter: return UseFilter(text);
    case TextKind::Csv: return UseCsv(bytes);
    case TextKind::Format: return UseFormat(text);
  }
}

}  // namespace Vexmoor::fuzz
