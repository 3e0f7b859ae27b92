// A second process for tests of what processes share.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace Vexmoor::test {

/// One end of a line between a test and its child process.
class Channel {
 public:
  explicit Channel(int descriptor) : m_descriptor(descriptor) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();

  void Send(int value = 0);
  /// The other end's next value. Throws when that end is gone or stays silent for a minute.
  int Receive();
  /// Whether `Receive` would return or throw within `time`.
  bool Poll(std::chrono::milliseconds time = {}) const;

 private:
  int m_descriptor;
};

/// Whom a child process runs as. Anyone but `Same` needs `CanSwitchUser()`.
enum class User { Same = 0, Other = 61001, Third = 61002 };

bool CanSwitchUser();

/// Runs a function in a forked copy of the test, in the same world. The function may use
/// `EXPECT_...` and `ASSERT_...`. It must open documents of its own: those it inherits hold no
/// locks. Start children before starting threads.
class ChildProcess {
 public:
  using Body = std::function<void(Channel& parent)>;

  explicit ChildProcess(const Body& body, User user = User::Same);
  /// Kills a child that is still running.
  ~ChildProcess();

  void Send(int value = 0) { m_channel->Send(value); }
  int Receive() { return m_channel->Receive(); }
  bool Poll(std::chrono::milliseconds time = {}) const { return m_channel->Poll(time); }

  /// Waits for the end. True when the function returned and all its expectations held.
  [[nodiscard]] bool Join();
  /// Ends the child at once, with no destructors run, and waits until it is gone.
  void Kill();
  /// After `Join`: whether the child ended by `Kill` or by killing itself.
  bool WasKilled() const;

 private:
  int m_id = 0;
  std::optional<int> m_status;
  std::optional<Channel> m_channel;
};

/// Runs `body` in a child to its end; true as for `ChildProcess::Join`.
[[nodiscard]] bool RunInChild(const std::function<void()>& body, User user = User::Same);

/// Runs `body` in a child whom permissions bind, also when the test runs as root, and who then
/// owns everything in `WorldPath()`.
[[nodiscard]] bool RunUnprivileged(const std::function<void()>& body);

}  // namespace Vexmoor::test
