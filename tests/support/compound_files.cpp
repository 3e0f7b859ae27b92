/*
 * Converts between nested storages and a flat map from path to bytes. Writing splits each path at
 * its first slash and descends one storage per part; reading walks the tree and joins the names
 * again. Failed storage calls are thrown, except where a failed open leads to creating the
 * storage.
 */
#include "support/compound_files.h"

#include <vector>

namespace Vexmoor::test {
namespace {

void PutStream(IStorage& storage, std::string_view path, const Bytes& bytes) {
  const std::size_t slash = path.find('/');
  const CString name = CString::FromUtf8(path.substr(0, slash));
  if (slash == std::string_view::npos) {
    Ref<IStream> stream;
    ThrowIfFailed(storage.CreateStream(name, kWriteExclusive | STGM_CREATE, stream.Put()));
    ThrowIfFailed(stream->Write(bytes.View().data(), static_cast<DWORD>(bytes.size()), nullptr));
    return;
  }
  Ref<IStorage> child;
  // Opening comes first so that streams sharing a folder end up in the same storage: after
  // "Method/Data", a path "Method/Text" finds Method already there.
  if (Failed(storage.OpenStorage(name, kWriteExclusive, child.Put()))) {
    ThrowIfFailed(storage.CreateStorage(name, kWriteExclusive, child.Put()));
  }
  // The child is released when this call returns, which lets the next path open the same storage
  // exclusively.
  PutStream(*child, path.substr(slash + 1), bytes);
}

// Only streams get an entry, so an empty storage leaves no trace in the map. The folder is either
// empty or ends in a slash.
void Collect(IStorage& storage, const std::string& folder, StreamMap& streams) {
  Ref<IEnumSTATSTG> elements;
  ThrowIfFailed(storage.EnumElements(elements.Put()));
  // Fetches one element per call; at the end of the enumeration Next returns S_FALSE, which stops
  // the loop.
  for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;) {
    const std::string path = folder + element.pwcsName.ToUtf8();
    if (element.type == STGTY_STORAGE) {
      Ref<IStorage> child;
      ThrowIfFailed(storage.OpenStorage(element.pwcsName, kReadExclusive, child.Put()));
      Collect(*child, path + '/', streams);
    } else {
      Ref<IStream> stream;
      ThrowIfFailed(storage.OpenStream(element.pwcsName, kReadExclusive, stream.Put()));
      // The buffer takes its size from the enumerated element, so the stream is read whole in one
      // call.
      std::vector<std::byte> bytes(element.cbSize);
      ThrowIfFailed(stream->Read(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr));
      streams[path] = Bytes(bytes);
    }
  }
}

}  // namespace

void PutStreams(IStorage& storage, const StreamMap& streams) {
  for (const auto& [path, bytes] : streams) PutStream(storage, path, bytes);
}

StreamMap StreamsOf(IStorage& storage) {
  StreamMap streams;
  Collect(storage, "", streams);
  return streams;
}

StreamMap StreamsOfFile(const CString& path) {
  Ref<IStorage> root;
  ThrowIfFailed(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_NONE, root.Put()));
  return StreamsOf(*root);
}

Ref<IStorage> StorageWith(const StreamMap& streams) {
  Ref<IStorage> root;
  ThrowIfFailed(StgCreateInMemory(root.Put()));
  PutStreams(*root, streams);
  return root;
}

CString MakeCompoundFile(const CString& path, const StreamMap& streams) {
  Ref<IStorage> root;
  ThrowIfFailed(StgCreateDocfile(path, kWriteExclusive | STGM_CREATE, root.Put()));
  PutStreams(*root, streams);
  // Commits while the root is still open, so a failure is thrown instead of a path being returned.
  ThrowIfFailed(root->Commit());
  return path;
}

}  // namespace Vexmoor::test
