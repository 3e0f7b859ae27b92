/*
 * Assembles whole documents from a fixed-size header and content, then fills in the checksum last,
 * because it covers both. The header's field offsets must agree with those used to read the
 * revision and store the checksum.
 */
#include "support/documents.h"

#include <zlib.h>

#include <algorithm>

#include "support/world.h"

namespace Vexmoor::test {

Bytes HeaderBytes(WORD fileType, WORD revision) {
  constexpr std::int64_t kNoonOfNewYear2000 = 125'912'016'000'000'000;
  Bytes header;
  // The signature and 16 units take 34 bytes and the file type 2, which puts the revision at 36,
  // where WithChecksum reads it.
  header.U16(0xA101).Text(u"Meridane", 16).U16(fileType).U16(revision).PadTo(40);
  header.I64(kNoonOfNewYear2000).Text(u"creator", 25).Text(u"creator", 25).U32(0);
  header.I64(kNoonOfNewYear2000).Text(u"changer", 25).Text(u"changer", 25).U16(1).U16(0);
  return header.PadTo(kHeaderBytes);
}

DWORD Adler32(ByteView bytes, DWORD checksum) {
  // Given a null pointer, zlib returns its initial value 1 and would drop the running checksum.
  if (bytes.empty()) return checksum;
  return static_cast<DWORD>(
      adler32_z(checksum, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Bytes WithChecksum(Bytes document) {
  const auto revision = document.Get<WORD>(36);
  // The field lies within the summed bytes, so it has to be zero while the sum is taken.
  document.Put(kChecksumOffset, DWORD{0});
  if (revision < 50) return document;
  // Revisions 50 to 56 sum the whole document, later ones at most the first 10 MiB.
  const std::size_t limit = revision < 57 ? document.size() : std::size_t{10} << 20;
  return document.Put(kChecksumOffset,
                      Adler32(document.View().first(std::min(document.size(), limit))));
}

CString WriteDocument(std::string_view name, WORD fileType, WORD revision, const Bytes& content) {
  WithChecksum(HeaderBytes(fileType, revision).Append(content)).ToFile(WorldPath(name));
  return WorldName(name);
}

Bytes ContentOf(const CString& path) { return Bytes::FromFile(path.ToPath()).From(kHeaderBytes); }

}  // namespace Vexmoor::test
