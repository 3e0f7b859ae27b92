#include <algorithm>
#include <limits>

#include "vexmoor/platform/compound/tree.h"

namespace Vexmoor::detail::compound {
namespace {

class Stream final : public Counted<IStream> {
 public:
  Stream(const std::shared_ptr<Tree>& tree, const std::shared_ptr<Element>& element,
         const CString& name, OpenMode mode)
      : m_handle(tree, element, name, mode) {}

  HRESULT Read(void* buffer, DWORD size, DWORD* read) override {
    if (read) *read = 0;
    if (!buffer && size > 0) return STG_E_INVALIDPOINTER;
    return m_handle.Read([&](const Element& stream) {
      if (size == 0 || m_position >= stream.bytes.size()) return S_OK;
      const auto count = std::min<std::uint64_t>(size, stream.bytes.size() - m_position);
      std::memcpy(buffer, &stream.bytes[m_position], count);
      m_position += count;
      if (read) *read = static_cast<DWORD>(count);
      return S_OK;
    });
  }

  HRESULT Write(const void* buffer, DWORD size, DWORD* written) override {
    if (written) *written = 0;
    if (!buffer && size > 0) return STG_E_INVALIDPOINTER;
    return m_handle.Change([&](Element& stream) {
      if (size == 0) return S_OK;
      const std::uint64_t end = m_position + size;
      if (end > kMaxFileSize) return STG_E_MEDIUMFULL;
      if (end > stream.bytes.size()) stream.bytes.resize(end);
      std::memcpy(&stream.bytes[m_position], buffer, size);
      m_position = end;
      if (written) *written = size;
      return S_OK;
    });
  }

  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    return m_handle.Use([&](const Element& stream) {
      const std::array<std::uint64_t, 3> origins{0, m_position, stream.bytes.size()};
      // A position before the start wraps round to one above the limit.
      const std::uint64_t target = origins[origin] + static_cast<std::uint64_t>(move);
      if (target > std::numeric_limits<std::int64_t>::max()) return STG_E_INVALIDFUNCTION;
      m_position = target;
      if (newPosition) *newPosition = target;
      return S_OK;
    });
  }

  HRESULT SetSize(std::uint64_t size) override {
    return m_handle.Change([&](Element& stream) {
      if (size > kMaxFileSize) return STG_E_MEDIUMFULL;
      stream.bytes.resize(size);
      return S_OK;
    });
  }

  HRESULT Stat(STATSTG* description) override { return m_handle.Stat(description); }

 private:
  Handle m_handle;
  std::uint64_t m_position = 0;
};

}  // namespace

IStream* NewStream(const std::shared_ptr<Tree>& tree, const std::shared_ptr<Element>& element,
                   const CString& name, OpenMode mode) {
  return new Stream(tree, element, name, mode);
}

}  // namespace Vexmoor::detail::compound
