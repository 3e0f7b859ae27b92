/*
 * Turns the bytes of a compound file into a tree of elements, or throws. Reader first gathers the
 * allocation table, then follows its chains to the directory and to the root's stream of mini
 * sectors, and last walks the directory from the root down, fetching the bytes of each stream on
 * the way. Sectors and Reader both record what they have taken, so that damaged links end in a
 * fault and not in a loop. The steps of Read must keep their order, since the later ones use what
 * the earlier ones loaded.
 */
#include <algorithm>

#include "vexmoor/platform/compound/element.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail::compound {
namespace {

void Append(Bytes& bytes, ByteView more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

/// Sectors or mini sectors. Each can be taken once, which ends every loop and keeps chains that
/// share sectors from multiplying the file.
class Sectors {
 public:
  Sectors() = default;
  // The count is rounded up, so that a short last sector can still be taken: 1,300 bytes in
  // sectors of 512 make 3.
  Sectors(ByteView bytes, std::size_t sectorSize)
      : m_bytes(bytes), m_sectorSize(sectorSize), m_taken(SectorsFor(bytes.size(), sectorSize)) {}

  void SetTable(Bytes table) { m_table = std::move(table); }

  /// The first `size` bytes of a sector. Some programs leave out the unused end of the last one.
  ByteView Take(DWORD sector, std::size_t size) {
    if (sector >= m_taken.size()) ThrowCorrupt("a sector lies beyond the compound file");
    if (m_taken[sector]) ThrowCorrupt("a sector is used twice");
    m_taken[sector] = true;
    return Slice(m_bytes, sector * m_sectorSize, size);
  }

  Bytes TakeStream(DWORD sector, std::uint64_t size) {
    if (size > m_bytes.size()) ThrowCorrupt("a stream is larger than its compound file");
    Bytes bytes;
    bytes.reserve(size);
    // Just the missing bytes are asked for: a stream of 600 takes 512 and then 88. A size of 0
    // takes no sector, whatever number its entry gives.
    for (; bytes.size() < size; sector = Next(sector)) {
      Append(bytes, Take(sector, std::min(m_sectorSize, size - bytes.size())));
    }
    return bytes;
  }

  Bytes TakeChain(DWORD sector) {
    Bytes bytes;
    for (; sector != kEndOfChain; sector = Next(sector)) Append(bytes, Take(sector, m_sectorSize));
    return bytes;
  }

 private:
  DWORD Next(DWORD sector) const { return LoadAt<DWORD>(m_table, sector * sizeof(DWORD)); }

  ByteView m_bytes;
  std::size_t m_sectorSize = 0;
  std::vector<bool> m_taken;
  Bytes m_table;
};

Header ReadHeader(ByteView image) {
  const auto header = LoadAt<Header>(image, 0);
  const bool knownSectors =
      header.sectorShift == kVersion3SectorShift || header.sectorShift == kVersion4SectorShift;
  if (header.signature != kSignature || header.byteOrder != kLittleEndian || !knownSectors ||
      header.majorVersion < 3 || header.majorVersion > 4 ||
      header.miniSectorShift != kMiniSectorShift || header.miniStreamCutoff != kMiniStreamCutoff) {
    ThrowCorrupt("the compound file's header is of no known form");
  }
  return header;
}

CString NameOf(const Entry& entry) {
  // The stored length includes the terminator: 10 bytes make 4 characters, while 0 gives -1 and is
  // refused.
  const int length = entry.nameBytes / 2 - 1;
  if (length < 1 || length > kMaxNameLength) ThrowCorrupt("an element has no valid name");
  return std::u16string_view(entry.name.data(), length);
}

class Reader {
 public:
  // The header fills a whole sector, so sector 0 starts at byte 512 or 4,096. The members are
  // initialised as declared: the size needs the checked header, and the sectors need the size.
  explicit Reader(ByteView image)
      : m_header(ReadHeader(image)),
        m_sectorSize(std::size_t{1} << m_header.sectorShift),
        m_sectors(image.subspan(std::min(m_sectorSize, image.size())), m_sectorSize) {}

  Element Read() {
    // The table's own sectors are listed by number, so they can be taken before there is a table
    // to follow.
    m_sectors.SetTable(ReadFat());
    m_directory = m_sectors.TakeChain(m_header.firstDirectorySector);
    m_visited.resize(m_directory.size() / sizeof(Entry));

    const Entry root = TakeEntry(0);
    if (root.type != EntryType::Root) ThrowCorrupt("the compound file has no root");
    m_miniStream = m_sectors.TakeStream(root.firstSector, root.size);
    // This is a view of m_miniStream, which must stay unchanged until the tree is built.
    m_miniSectors = Sectors(m_miniStream, kMiniSectorSize);
    if (!m_miniStream.empty()) {
      m_miniSectors.SetTable(m_sectors.TakeChain(m_header.firstMiniFatSector));
    }
    return ReadStorage(root, 0);
  }

 private:
  Bytes ReadFat() {
    Bytes fat;
    ByteView list = BytesOf(m_header.fatSectors);
    DWORD nextList = m_header.firstDifatSector;
    for (DWORD count = 0; count < m_header.fatSectorCount; ++count) {
      // The first 109 numbers come from the header. After them each DIFAT sector of 512 bytes
      // gives 127 more, and its last DWORD names the next such sector. A table of 110 sectors thus
      // takes one DIFAT sector.
      if (list.empty()) {
        const ByteView difat = m_sectors.Take(nextList, m_sectorSize);
        list = difat.first(m_sectorSize - sizeof(DWORD));
        nextList = LoadAt<DWORD>(difat, list.size());
      }
      Append(fat, m_sectors.Take(LoadAt<DWORD>(list, 0), m_sectorSize));
      list = list.subspan(sizeof(DWORD));
    }
    return fat;
  }

  Entry TakeEntry(DWORD index) {
    auto entry = LoadAt<Entry>(m_directory, index * sizeof(Entry));
    // An entry met twice means a loop or a shared branch. Refusing it also bounds the walk in
    // ReadStorage.
    if (m_visited[index]) ThrowCorrupt("the directory is not a tree");
    m_visited[index] = true;
    // Older programs leave the upper half of the size uninitialised.
    if (m_header.majorVersion == 3) entry.size = static_cast<DWORD>(entry.size);
    return entry;
  }

  Element ReadStream(const Entry& entry) {
    Element stream;
    stream.isStream = true;
    stream.attributes = entry.attributes;
    Sectors& sectors = entry.size < kMiniStreamCutoff ? m_miniSectors : m_sectors;
    stream.bytes = sectors.TakeStream(entry.firstSector, entry.size);
    return stream;
  }

  /// Siblings are gathered without recursion, since many programs store them as one long list.
  Element ReadStorage(const Entry& entry, int depth) {
    Element storage;
    storage.attributes = entry.attributes;
    // The stored order and colours play no part, because the map sorts the children itself.
    std::vector<DWORD> pending{entry.child};
    while (!pending.empty()) {
      const DWORD index = pending.back();
      pending.pop_back();
      if (index == kNoEntry) continue;
      const Entry child = TakeEntry(index);
      pending.insert(pending.end(), {child.left, child.right});
      auto element = std::make_shared<Element>(ReadElement(child, depth + 1));
      if (!storage.children.emplace(NameOf(child), std::move(element)).second) {
        ThrowCorrupt("two elements have one name");
      }
    }
    return storage;
  }

  Element ReadElement(const Entry& entry, int depth) {
    // Tested before going deeper, which bounds the recursion; an element at level 128 still
    // passes.
    if (depth > kMaxDepth) ThrowCorrupt("storages are nested too deeply");
    if (entry.type == EntryType::Stream) return ReadStream(entry);
    if (entry.type != EntryType::Storage) ThrowCorrupt("an element is of no known type");
    return ReadStorage(entry, depth);
  }

  Header m_header;
  std::size_t m_sectorSize;
  Sectors m_sectors;
  Bytes m_miniStream;
  Sectors m_miniSectors;
  Bytes m_directory;
  std::vector<bool> m_visited;
};

}  // namespace

bool HasSignature(ByteView start) {
  return start.size() >= sizeof(Signature) && LoadAt<Signature>(start, 0) == kSignature;
}

Element ReadImage(ByteView image) { return Reader(image).Read(); }

}  // namespace Vexmoor::detail::compound
