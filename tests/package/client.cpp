#include <vexmoor/vexmoor.h>

// Succeeds when a call reaches the library and its exception comes back.
int main() {
  try {
    Vexmoor::File::Open("missing.raw", Vexmoor::File::Mode::Read);
  } catch (const Vexmoor::CFileException& fault) {
    return fault.m_cause == Vexmoor::CFileException::fileNotFound ? 0 : 1;
  }
  return 1;
}
