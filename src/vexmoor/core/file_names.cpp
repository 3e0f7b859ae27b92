/*
 * Builds and tests the names of document files. The functions that add a time stamp or a
 * corruption mark split the path with `PathParts`, change one part and let `Joined` reassemble it,
 * which shortens the base name where the file system's limit requires it. Default extensions are
 * simply appended.
 */
#include "vexmoor/core/file_names.h"

#include <algorithm>

#include "vexmoor/core/file_header.h"
#include "vexmoor/platform/clock.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {
namespace {

constexpr std::size_t kLongestNameBytes = 255;

struct PathParts {
  // "a/run.x.RAW" becomes "a/", "run.x" and ".RAW". Without a slash the folder is empty, and
  // without a dot the extension is.
  explicit PathParts(const CString& path) {
    folder = path.Left(path.ReverseFind(u'/') + 1);
    const CString name = path.Mid(folder.GetLength());
    const int dot = name.ReverseFind(u'.');
    base = dot < 0 ? name : name.Left(dot);
    extension = name.Mid(base.GetLength());
  }

  /// The path, its base name cut so that the file's name fits the file system.
  CString Joined() const {
    std::string bytes = base.ToUtf8();
    // The limit is in UTF-8 bytes, not characters: ".RAW" leaves 251 of the 255 for the base. An
    // extension that fills the limit leaves 0, not a wrapped difference.
    std::size_t room = kLongestNameBytes - std::min(extension.ToUtf8().size(), kLongestNameBytes);
    if (room < bytes.size()) {
      while (room > 0 && (bytes[room] & 0xC0) == 0x80) --room;  // keep whole characters
      bytes.resize(room);
    }
    return folder + CString::FromUtf8(bytes) + extension;
  }

  CString folder;
  CString base;
  CString extension;
};

}  // namespace

int TimeStampFileName(const CString& path, CString& result) {
  const SYSTEMTIME now = LocalTime();
  PathParts parts(path);
  parts.base += Format(u"_%02d%02d%02d%02d%02d%02d", now.wYear % 100, now.wMonth, now.wDay,
                       now.wHour, now.wMinute, now.wSecond);
  result = parts.Joined();
  return 1;
}

int IsGlarionLayoutFile(const CString& path) {
  const CString name = path.Mid(std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\')) + 1);
  const int dot = name.Find(u'.');
  // "a.gzt" passes; "a.b.gzt" does not, since "b.gzt" follows its first dot, nor does ".gzt",
  // which has nothing before it.
  return dot > 0 && name.Mid(dot + 1).CompareNoCase(u"gzt") == 0;
}

const char16_t* detail::DefaultExtension(WORD fileType) {
  using namespace DocumentType;
  switch (fileType) {
    case kInstrumentMethod: return u".EMD";
    case kSequence: return u".SLD";
    case kProcessingMethod: return u".PMD";
    case kRaw: return u".RAW";
    case kTuneMethod: return u".TUN";
    case kResults: return u".RST";
    case kQuantitation: return u".RQN";
    case kCalibration: return u".VEXM";
    case kMethodStorage: return u".METH";
    case kQuantitationBrackets: return u".VQN";
    case kLayoutBit | 0x40:
    case kLayoutBit | 0x80:
    case kLayoutBit | 0x100:
    case kLayoutBit | 0x200:
    case kLayoutBit | 0x400:
    case kLayoutBit | 0x800: return u".LYT";
    default: return u"";
  }
}

CString detail::WithDefaultExtension(const CString& path, WORD fileType) {
  const CString extension = DefaultExtension(fileType);
  const int length = path.GetLength();
  // For a raw file "run.abc" stays as it is, "run.gz" becomes "run.gz.RAW", and "run." becomes
  // "run.RAW", reusing its dot.
  if (length <= extension.GetLength() || path[length - extension.GetLength()] == u'.') return path;
  return path + (path[length - 1] == u'.' ? extension.Mid(1) : extension);
}

CString detail::CorruptedFileName(const CString& path) {
  // The mark stays whole, so it is the base name that gives way.
  PathParts parts(path);
  parts.extension = u"_CORRUPTED" + parts.extension;
  const CString name = parts.Joined();
  // A name of full length that already carries the mark can be cut back to itself, the new mark
  // pushing out the old. The extra underscore then takes one more byte from the base.
  if (name != path) return name;
  parts.extension = u"_" + parts.extension;
  return parts.Joined();
}

}  // namespace Vexmoor
