#include <algorithm>
#include <bit>

#include "vexmoor/platform/compound/element.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail::compound {
namespace {

constexpr std::size_t kSectorSize = std::size_t{1} << kVersion3SectorShift;
constexpr std::size_t kLinksPerSector = kSectorSize / sizeof(DWORD);
/// The last link of a DIFAT sector leads to the next one.
constexpr std::size_t kFatSectorsPerDifat = kLinksPerSector - 1;

/// Fills the last sector of `items` with `filler`, and returns the number of sectors.
template <class T>
DWORD FillSector(std::vector<T>& items, const T& filler) {
  const std::size_t count = SectorsFor(items.size() * sizeof(T), kSectorSize);
  items.resize(count * kSectorSize / sizeof(T), filler);
  return static_cast<DWORD>(count);
}

/// A growing row of sectors or mini sectors, and their allocation table.
struct Sectors {
  void AppendBytes(ByteView more) {
    if (bytes.size() + more.size() > kMaxFileSize) ThrowFileError(SystemError::kFileTooLarge);
    bytes.insert(bytes.end(), more.begin(), more.end());
    bytes.resize(SectorsFor(bytes.size(), sectorSize) * sectorSize);
  }

  /// Returns the first sector.
  template <class T>
  DWORD AppendChain(const std::vector<T>& items) {
    if (items.empty()) return kEndOfChain;
    const ByteView content = std::as_bytes(std::span(items));
    AppendBytes(content);
    const auto first = static_cast<DWORD>(table.size());
    const std::size_t count = SectorsFor(content.size(), sectorSize);
    for (DWORD next = 1; next < count; ++next) table.push_back(first + next);
    table.push_back(kEndOfChain);
    return first;
  }

  std::size_t sectorSize;
  Bytes bytes{};
  std::vector<DWORD> table{};
};

/// Lays out the long streams, the mini stream, its table, the directory, the FAT and the DIFAT.
class Writer {
 public:
  Bytes Write(const Element& root) && {
    m_file.bytes.resize(sizeof(Header));
    AddEntry(u"Root Entry", root);
    AddChildren(0, root);
    Entry& rootEntry = m_directory.front();
    rootEntry.type = EntryType::Root;
    rootEntry.firstSector = m_file.AppendChain(m_mini.bytes);
    rootEntry.size = m_mini.bytes.size();

    m_header.miniFatSectorCount = FillSector(m_mini.table, kFreeSector);
    m_header.firstMiniFatSector = m_file.AppendChain(m_mini.table);
    FillSector(m_directory, Entry{});
    m_header.firstDirectorySector = m_file.AppendChain(m_directory);
    AppendDifat(AppendFat());
    std::ranges::copy(BytesOf(m_header), m_file.bytes.begin());
    return std::move(m_file.bytes);
  }

 private:
  void AddEntry(const CString& name, const Element& element) {
    Entry& entry = m_directory.emplace_back();
    std::ranges::copy(name, entry.name.begin());
    entry.nameBytes = static_cast<WORD>((name.GetLength() + 1) * sizeof(char16_t));
    entry.type = element.isStream ? EntryType::Stream : EntryType::Storage;
    entry.colour = Colour::Black;
    entry.attributes = element.attributes;
    if (!element.isStream) return;
    entry.size = element.bytes.size();
    entry.firstSector =
        (entry.size < kMiniStreamCutoff ? m_mini : m_file).AppendChain(element.bytes);
  }

  void AddChildren(DWORD parent, const Element& storage) {
    auto index = static_cast<DWORD>(m_directory.size());
    const auto count = static_cast<DWORD>(storage.children.size());
    for (const auto& [name, child] : storage.children) AddEntry(name, *child);
    const int fullLevels = static_cast<int>(std::bit_width(count + 1)) - 1;
    m_directory[parent].child = Link(index, index + count, fullLevels);
    for (const auto& [name, child] : storage.children) AddChildren(index++, *child);
  }

  /// Makes a balanced tree of a sorted run of entries and returns its top. With the full levels
  /// black and the one below them red, it is a red-black tree.
  DWORD Link(DWORD begin, DWORD end, int blackLevels) {
    if (begin == end) return kNoEntry;
    const DWORD middle = begin + (end - begin) / 2;
    Entry& entry = m_directory[middle];
    entry.colour = blackLevels > 0 ? Colour::Black : Colour::Red;
    entry.left = Link(begin, middle, blackLevels - 1);
    entry.right = Link(middle + 1, end, blackLevels - 1);
    return middle;
  }

  /// Returns the FAT's first sector. The FAT also covers its own sectors and the DIFAT's.
  DWORD AppendFat() {
    std::vector<DWORD>& fat = m_file.table;
    DWORD& fatCount = m_header.fatSectorCount;
    DWORD& difatCount = m_header.difatSectorCount;
    while (fatCount * kLinksPerSector < fat.size() + fatCount + difatCount) {
      if (++fatCount > kFatSectorsInHeader + difatCount * kFatSectorsPerDifat) ++difatCount;
    }
    const auto first = static_cast<DWORD>(fat.size());
    fat.insert(fat.end(), fatCount, kFatSector);
    fat.insert(fat.end(), difatCount, kDifatSector);
    FillSector(fat, kFreeSector);
    m_file.AppendBytes(std::as_bytes(std::span(fat)));
    return first;
  }

  void AppendDifat(DWORD fatSector) {
    const DWORD fatEnd = fatSector + m_header.fatSectorCount;
    const auto nextFatSector = [&] { return fatSector < fatEnd ? fatSector++ : kFreeSector; };
    std::ranges::generate(m_header.fatSectors, nextFatSector);
    if (m_header.difatSectorCount > 0) m_header.firstDifatSector = fatEnd;
    for (DWORD count = 1; count <= m_header.difatSectorCount; ++count) {
      std::array<DWORD, kLinksPerSector> difat{};
      std::generate_n(difat.begin(), kFatSectorsPerDifat, nextFatSector);
      difat.back() = count < m_header.difatSectorCount ? fatEnd + count : kEndOfChain;
      m_file.AppendBytes(BytesOf(difat));
    }
  }

  Header m_header;
  Sectors m_file{kSectorSize};
  Sectors m_mini{kMiniSectorSize};
  std::vector<Entry> m_directory;
};

}  // namespace

Bytes WriteImage(const Element& root) { return Writer().Write(root); }

}  // namespace Vexmoor::detail::compound
