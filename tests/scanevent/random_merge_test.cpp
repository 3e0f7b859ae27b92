// Merges of random filters: the text of each merge reads back to a filter that selects the same
// scans, and the merge passes every scan that either filter passed.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/scan_events.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::test {
namespace {

/// Filter texts from a few words each, and pairs of them that differ in a few words, as filters of
/// the scans of one run do. Their precursors are of the kinds whose own texts read back.
class FilterTexts {
 public:
  explicit FilterTexts(unsigned seed) : m_random(seed) {}

  std::pair<std::string, std::string> Pair() {
    std::array<int, kChoices.size()> words{};
    for (int& word : words) word = Below(4);
    std::array<int, kChoices.size()> other = words;
    for (int& word : other) word = Below(4) == 0 ? Below(4) : word;
    const int order = Below(std::ssize(kOrders));
    const int otherOrder = Below(4) == 0 ? Below(std::ssize(kOrders)) : order;
    const std::string precursors = Precursors(order, words[kMultiplex]);
    const std::string otherPrecursors = otherOrder == order && Below(3) != 0
                                            ? Vary(precursors)
                                            : Precursors(otherOrder, other[kMultiplex]);
    return {Text(words, order, precursors), Text(other, otherOrder, otherPrecursors)};
  }

 private:
  int Below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }

  static constexpr std::size_t kMultiplex = 4;
  static constexpr std::array<std::array<const char*, 4>, 6> kChoices = {{
      {"", "ESI ", "APCI ", ""},
      {"", "+ ", "- ", ""},
      {"", "sid ", "sid=5 ", "!sid "},
      {"", "Full ", "Z ", ""},
      {"", "msx ", "!msx ", ""},
      {"", "[100-200] ", "[300] ", "[100-200@5, 300] "},
  }};
  static constexpr std::array kOrders = {"", "ms ", "ms2 ", "ms3 ", "pr ", "cnl "};

  static std::string Text(const std::array<int, kChoices.size()>& words, int order,
                          const std::string& precursors) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
      text += kChoices[i][static_cast<std::size_t>(words[i])];
    }
    return text + kOrders[static_cast<std::size_t>(order)] + precursors;
  }

  std::string Activation() {
    static constexpr std::array kCodes = {"cid", "hcd", "etd", "sa"};
    static constexpr std::array kEnergies = {"", "25", "35"};
    return std::string("@") + kCodes[static_cast<std::size_t>(Below(4))] +
           kEnergies[static_cast<std::size_t>(Below(3))];
  }

  /// A precursor word: a plain mass, or one with one or two activations.
  std::string Word(bool negative) {
    std::string word = Below(2) == 0 ? "100" : "200";
    if (negative) return word + (Below(2) == 0 ? "" : "@25") + " ";
    const int activations = Below(4) == 0 ? 0 : 1 + Below(2);
    for (int i = 0; i < activations; ++i) word += Activation();
    return word + " ";
  }

  /// As many words as the order names, or more with "msx", or one more with an activation.
  std::string Precursors(int order, int multiplex) {
    if (order < 2) return "";
    const bool negative = order > 3;
    int count = negative ? 1 : order - 1;
    if (order == 2 && multiplex == 1) count += Below(3);
    std::string words;
    for (int i = 0; i < count; ++i) words += Word(negative);
    if (!negative && Below(5) == 0) words += (Below(2) == 0 ? "200" : "100") + Activation() + " ";
    return words;
  }

  /// The same words with one activation changed.
  std::string Vary(const std::string& words) {
    const std::size_t at = words.find('@', static_cast<std::size_t>(Below(1 + std::ssize(words))));
    if (at == std::string::npos || words.find("@25 ") == at) return words;
    const std::size_t end = words.find_first_of("@ ", at + 1);
    return words.substr(0, at) + Activation() + words.substr(end);
  }

  std::mt19937 m_random;
};

bool Parses(const std::string& text, CFilter& filter) {
  CVX_FilterStruct parsed;
  if (parsed.ParseFilterStructString(CString::FromUtf8(text), 2) != 1) return false;
  filter = CFilter();
  parsed.ToCFilter(&filter);
  return true;
}

/// `event` with one reaction given another activation, or its energy taken away.
CScanEvent Varied(CScanEvent event, std::mt19937& random) {
  if (event.NumReactions() == 0) return event;
  const auto below = [&](int limit) {
    return static_cast<int>(random() % static_cast<unsigned>(limit));
  };
  CMSReaction& reaction = event.Reaction(below(event.NumReactions()));
  static constexpr std::array kActivations = {RActivation::CID, RActivation::HCD, RActivation::ETD,
                                              RActivation::SA, RActivation::PQD};
  if (below(4) == 0) {
    reaction.CollisionEnergyValid(0);
  } else {
    reaction.ActivationType(kActivations[static_cast<std::size_t>(below(5))]);
  }
  return event;
}

/// Events like those that either filter, their merge or its text describe, and variations of them.
std::vector<CScanEvent> EventsFor(std::initializer_list<const CFilter*> filters,
                                  std::mt19937& random) {
  std::vector<CScanEvent> events;
  for (const CFilter* filter : filters) {
    const CScanEvent like = EventFrom(filter->GetFilterString(5, -1, 2));
    events.push_back(like);
    for (int i = 0; i < 6; ++i) events.push_back(Varied(like, random));
    CScanEvent single = like;
    single.MSOrder(SFMSOrder::MS1);
    single.NumReactions(0);
    events.push_back(single);
  }
  return events;
}

/// The first event that `merged`, the merge of `first` and `second`, fails though either of them
/// passes it, or on which `readBack` and `merged` disagree; none if there is none.
std::optional<CScanEvent> FirstFault(const CFilter& first, const CFilter& second,
                                     const CFilter& merged, const CFilter& readBack,
                                     std::mt19937& random, int& passed) {
  for (const CScanEvent& event : EventsFor({&first, &second, &merged, &readBack}, random)) {
    const int passes = event.TestScan(&merged);
    passed += passes;
    const bool wanted = event.TestScan(&first) != 0 || event.TestScan(&second) != 0;
    if ((wanted && passes == 0) || event.TestScan(&readBack) != passes) return event;
  }
  return std::nullopt;
}

TEST(FilterMerge, RandomMergesWriteTextsThatReadBackAndPassWhatEitherPassed) {
  constexpr int kMerges = 3000;
  FilterTexts texts(29);
  int checked = 0;
  int passed = 0;
  int faults = 0;
  for (int merge = 0; merge < kMerges; ++merge) {
    const auto [a, b] = texts.Pair();
    CFilter first;
    CFilter second;
    CFilter own;
    // Filters whose own texts do not read back cannot give merges that do.
    if (!Parses(a, first) || !Parses(b, second)) continue;
    if (!Parses(first.GetFilterString().ToUtf8(), own) || !own.SelectsExactlyAs(first)) continue;
    if (!Parses(second.GetFilterString().ToUtf8(), own) || !own.SelectsExactlyAs(second)) continue;
    ++checked;
    CFilter merged = first;
    merged += second;
    const std::string text = merged.GetFilterString().ToUtf8();
    const std::string what = a + "+= " + b + "gives " + text;
    CFilter readBack;
    if (!Parses(text, readBack)) {
      ++faults;
      ADD_FAILURE() << what << ", which does not parse";
      continue;
    }
    std::mt19937 random(static_cast<unsigned>(merge));
    if (const auto fault = FirstFault(first, second, merged, readBack, random, passed)) {
      ++faults;
      ADD_FAILURE() << what << ", for " << fault->GetScanEventString().ToUtf8();
    }
  }
  EXPECT_EQ(faults, 0) << "of " << checked;
  EXPECT_GT(checked, kMerges / 2);
  EXPECT_GT(passed, checked * 4);  // the events are ones that the merges select
}

}  // namespace
}  // namespace Vexmoor::test
