/*
 * Runs a function in a forked copy of the test and tells the parent whether it succeeded. The
 * constructor makes a socket pair and forks; the child changes user if asked, runs the body and
 * leaves with exit code 0 or 1, which `Join` collects. Expectations that fail in the child reach
 * the parent only through that code. The stored status lets `Join`, `Kill` and the destructor
 * follow one another without waiting twice.
 */
#include "support/process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "support/world.h"

namespace Vexmoor::test {
namespace {

void Become(User user) {
  if (user == User::Same) return;
  const auto id = static_cast<uid_t>(user);
  // The user comes last, because giving up root also gives up the right to change groups.
  if (::setgroups(0, nullptr) || ::setgid(id) || ::setuid(id)) {
    throw std::runtime_error("Cannot become another user.");
  }
  // Changing user hides /proc/self, which the sanitizers read.
  ::prctl(PR_SET_DUMPABLE, 1);
}

int FailureCount() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  int count = 0;
  for (int i = 0; info && i < info->result()->total_part_count(); ++i) {
    count += info->result()->GetTestPartResult(i).failed();
  }
  return count;
}

[[noreturn]] void RunChild(const ChildProcess::Body& body, User user, int descriptor) {
  // The fork also copies failures that the test had before. With 2 inherited, a final count of 2
  // still means success and 3 means failure.
  const int inherited = FailureCount();
  try {
    // Must precede the request for a death signal, which the kernel clears when the user changes.
    Become(user);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Channel parent(descriptor);
    body(parent);
  } catch (const std::exception& fault) {
    ADD_FAILURE() << "The child process threw: " << fault.what();
  } catch (...) {
    ADD_FAILURE() << "The child process threw.";
  }
  // `_exit` skips destructors and the flushing of streams, so buffered messages would be lost
  // without this.
  std::fflush(nullptr);
  ::_exit(FailureCount() > inherited ? 1 : 0);
}

}  // namespace

Channel::~Channel() { ::close(m_descriptor); }

void Channel::Send(int value) { ::send(m_descriptor, &value, sizeof value, MSG_NOSIGNAL); }

int Channel::Receive() {
  int value = 0;
  if (!Poll(std::chrono::minutes(1))) throw std::runtime_error("The other process is silent.");
  // A closed end yields 0 bytes and so throws too. `MSG_WAITALL` keeps a value from arriving in
  // parts.
  if (::recv(m_descriptor, &value, sizeof value, MSG_WAITALL) != sizeof value) {
    throw std::runtime_error("The other process is gone.");
  }
  return value;
}

bool Channel::Poll(std::chrono::milliseconds time) const {
  pollfd request{m_descriptor, POLLIN, 0};
  return ::poll(&request, 1, static_cast<int>(time.count())) > 0;
}

bool CanSwitchUser() { return ::geteuid() == 0; }

ChildProcess::ChildProcess(const Body& body, User user) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends)) {
    throw std::runtime_error("Cannot make a channel.");
  }
  m_channel.emplace(ends[0]);
  // Text still buffered here would be copied by the fork and printed twice.
  std::fflush(nullptr);
  m_id = ::fork();
  if (m_id == 0) {
    // If the child kept the parent's end open, it would not notice that the parent is gone.
    m_channel.reset();
    RunChild(body, user, ends[1]);
  }
  ::close(ends[1]);
  if (m_id < 0) throw std::runtime_error("Cannot start a process.");
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Join() {
  while (!m_status) {
    int status = -1;
    // An interrupted wait is repeated. Other errors store -1, which counts as failure and ends the
    // loop.
    if (::waitpid(m_id, &status, 0) == m_id || errno != EINTR) m_status = status;
  }
  return m_status == 0;
}

void ChildProcess::Kill() {
  // Once the child has been waited for, its number may belong to another process.
  if (!m_status) ::kill(m_id, SIGKILL);
  static_cast<void>(Join());
}

bool ChildProcess::WasKilled() const {
  return m_status && WIFSIGNALED(*m_status) && WTERMSIG(*m_status) == SIGKILL;
}

bool RunInChild(const std::function<void()>& body, User user) {
  return ChildProcess([&](Channel&) { body(); }, user).Join();
}

bool RunUnprivileged(const std::function<void()>& body) {
  if (!CanSwitchUser()) return RunInChild(body);
  constexpr auto kId = static_cast<uid_t>(User::Other);
  // `lchown` changes a link itself, not its target. One failure makes the result false, and `body`
  // does not run.
  bool owns = ::lchown(WorldPath().c_str(), kId, kId) == 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WorldPath())) {
    owns = owns && ::lchown(entry.path().c_str(), kId, kId) == 0;
  }
  return owns && RunInChild(body, User::Other);
}

}  // namespace Vexmoor::test
