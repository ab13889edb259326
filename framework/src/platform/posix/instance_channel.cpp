/*
 * Lets a second start of the program pass its launch to the first. Both sides derive the same lock
 * and socket paths; the process that gets the lock listens, and another one connects, sends its
 * message and waits for a one-byte answer. On the listening side a single thread accepts peers,
 * checks their user, reads one message each and passes it on with a Peer that carries the answer
 * back. Waits on a connected peer run against a deadline, and an eventfd ends the thread early.
 */
#include "platform/posix/instance_channel.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/user_folders.hpp"

namespace fw::single_instance {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long a connected peer may take to deliver its whole message.
constexpr std::chrono::milliseconds kPeerReadTimeout{2000};

// Reads errno, so call it right after the failed call, before another one can change it.
std::string system_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// Without a usable runtime folder: a folder in the user's own cache, which no other user can make first
// (a shared /tmp folder could be, and would keep the program from starting).
Result<fs::path> fallback_dir(std::string_view identifier) {
  fs::path cache;
  if (const char* env = std::getenv("XDG_CACHE_HOME"); env != nullptr && env[0] == '/') {
    cache = env;
  } else if (auto home = home_folder()) {
    cache = *home / ".cache";
  } else {
    return Error{
        "no private folder for the instance lock: XDG_RUNTIME_DIR is unusable and the home folder is "
        "unknown"};
  }
  return private_folder(cache / std::string(identifier));
}

bool fill_address(const fs::path& path, sockaddr_un& addr) {
  const std::string& s = path.native();
  // Equal length is refused too, because the terminating NUL needs a byte: with the 108 bytes
  // Linux gives sun_path, 107 characters fit.
  if (s.size() >= sizeof(addr.sun_path)) return false;
  std::memset(&addr, 0, sizeof(addr));
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, s.c_str(), s.size() + 1);
  return true;
}

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped at zero because poll takes a negative time-out as waiting forever; zero still reports
  // what is ready now.
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline. False on time-out, error, or a signal on `wake`.
bool wait_for(int fd, short events, Clock::time_point deadline, int wake = -1) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    // The time left is worked out anew on each round, so repeated signals cannot stretch the wait.
    // Without a wake descriptor only the first entry is polled.
    int n = ::poll(fds, wake >= 0 ? 2 : 1, remaining_ms(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // The wake-up wins over data that is ready at the same moment, so a stopping listener reads no
    // further.
    if (wake >= 0 && (fds[1].revents & POLLIN)) return false;
    // A hang-up or error counts as ready, so that the caller's next send or recv finds out what
    // happened.
    return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

}  // namespace

Result<InstancePaths> instance_paths(std::string_view identifier) {
  fs::path dir;
  if (auto runtime = usable_runtime_folder(std::getenv("XDG_RUNTIME_DIR"))) {
    dir = *runtime;
  } else {
    auto fallback = fallback_dir(identifier);
    if (!fallback) return fallback.error();
    dir = fallback.value();
  }
  std::string base = std::string(identifier) + "-sim";
  InstancePaths paths{dir / (base + ".lock"), dir / (base + ".sock")};
  sockaddr_un probe{};
  // Tries the length here, so a path that cannot be bound or connected to is reported before
  // either is attempted.
  if (!fill_address(paths.socket, probe))
    return Error{"the socket path " + paths.socket.string() + " is too long"};
  return paths;
}

Result<std::optional<UniqueFd>> try_lock(const fs::path& lock_file) {
  // The lock belongs to the open file, so a program started from this process must not inherit the
  // descriptor and keep the lock alive; O_CLOEXEC prevents that. O_NOFOLLOW refuses a link in
  // place of the lock file.
  UniqueFd fd(::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return Error{system_text("cannot open " + lock_file.string())};
  for (;;) {
    // The lock lasts as long as this descriptor, so the caller must keep it for as long as it is
    // the running instance.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return std::optional<UniqueFd>(std::move(fd));
    if (errno == EINTR) continue;
    // A lock held elsewhere is a normal outcome, returned as an empty optional and not as an
    // error.
    if (errno == EWOULDBLOCK) return std::optional<UniqueFd>();
    return Error{system_text("cannot lock " + lock_file.string())};
  }
}

Result<UniqueFd> listen_at(const fs::path& path) {
  sockaddr_un addr{};
  if (!fill_address(path, addr)) return Error{"the socket path " + path.string() + " is too long"};
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return Error{system_text("cannot create a socket")};
  // bind fails on an existing path, even when the process that made it is gone, so the old file
  // goes first. Calling this without the lock would cut off a live instance's socket.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return Error{system_text("cannot remove " + path.string())};
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    return Error{system_text("cannot bind " + path.string())};
  ::chmod(path.c_str(), 0600);
  if (::listen(fd.get(), SOMAXCONN) != 0) return Error{system_text("cannot listen on " + path.string())};
  return fd;
}

Result<void> hand_over(const fs::path& socket, const Bytes& message, const HandOverLimits& limits) {
  sockaddr_un addr{};
  if (!fill_address(socket, addr)) return Error{"the socket path " + socket.string() + " is too long"};

  UniqueFd fd;
  // The running instance takes the lock before it listens, so early attempts may find no socket.
  // By default 40 attempts with 39 pauses of 25 ms cover about one second. Each attempt uses a
  // fresh socket, since one whose connect failed is not reliably reusable.
  for (int attempt = 0; attempt < limits.connect_attempts && !fd.valid(); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(limits.connect_interval);
    UniqueFd candidate(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!candidate.valid()) return Error{system_text("cannot create a socket")};
    if (::connect(candidate.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0)
      fd = std::move(candidate);
  }
  if (!fd.valid()) return Error{"no running instance is listening"};

  // One deadline covers both sending and the answer, so a slow send leaves less time to wait.
  auto deadline = Clock::now() + limits.answer_timeout;
  std::size_t sent = 0;
  while (sent < message.size()) {
    if (!wait_for(fd.get(), POLLOUT, deadline))
      return Error{"the running instance did not take the launch in time"};
    // MSG_NOSIGNAL turns a closed connection into an error here; otherwise SIGPIPE could end the
    // process. A send may take only part of the message, hence the running offset.
    ssize_t n = ::send(fd.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return Error{system_text("cannot send the launch")};
    sent += static_cast<std::size_t>(n);
  }
  for (;;) {
    if (!wait_for(fd.get(), POLLIN, deadline)) return Error{"the running instance did not answer in time"};
    std::uint8_t answer = 0;
    // Zero bytes mean the other side closed without answering, which is reported as a dropped
    // launch.
    ssize_t n = ::recv(fd.get(), &answer, 1, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n == 1 && answer == kHandledByte) return ok();
    return Error{"the running instance dropped the launch"};
  }
}

void Peer::answer_handled() {
  if (!fd_.valid()) return;
  const std::uint8_t byte = kHandledByte;
  (void)::send(fd_.get(), &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  // Closing here makes a second call do nothing.
  fd_.reset();
}

// The thread uses the other members as soon as it starts, so thread_ must stay the last one
// declared: members are initialised in declaration order.
LaunchListener::LaunchListener(UniqueFd listening, OnLaunch on_launch)
    : listening_(std::move(listening)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      on_launch_(std::move(on_launch)),
      thread_([this] { loop(); }) {}

LaunchListener::~LaunchListener() {
  std::uint64_t one = 1;
  if (wake_.valid()) (void)::write(wake_.get(), &one, sizeof(one));
  // Waits for a running on_launch_ call to return, so that callback must not destroy the listener:
  // the thread would be joining itself.
  if (thread_.joinable()) thread_.join();
}

void LaunchListener::loop() {
  // Without the eventfd nothing could end the endless poll below, and the destructor would hang.
  if (!wake_.valid()) return;
  for (;;) {
    pollfd fds[2] = {{listening_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    // wake_ is never read, so it stays readable once signalled: a wake-up that interrupts
    // read_launch is seen again here and ends the loop.
    if (n < 0 || (fds[1].revents & POLLIN)) return;
    // Non-blocking, so a recv after a false readiness report returns instead of holding the thread
    // past the deadline.
    UniqueFd peer(::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!peer.valid()) {
      // Out of descriptors and the like: back off instead of spinning.
      if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    ucred cred{};
    socklen_t len = sizeof(cred);
    // The kernel supplies these credentials, so the user id does not depend on anything the peer
    // sends.
    if (::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::geteuid())
      continue;
    auto launch = read_launch(peer.get());
    if (!launch) continue;
    // Runs on the listener's thread, so further peers wait until it returns. The shared Peer keeps
    // the connection open until it is answered or its last owner lets go.
    on_launch_(std::move(*launch), std::make_shared<Peer>(std::move(peer)));
  }
}

std::optional<Launch> LaunchListener::read_launch(int peer) {
  // Set once for header and body together, so a peer that trickles bytes cannot hold up the others
  // for longer.
  auto deadline = Clock::now() + kPeerReadTimeout;
  auto read_exact = [&](std::uint8_t* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
      // Passing wake_ lets the destructor interrupt a read instead of waiting out the time limit.
      if (!wait_for(peer, POLLIN, deadline, wake_.get())) return false;
      ssize_t n = ::recv(peer, into + got, size - got, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  };
  std::uint8_t header[kHeaderSize];
  if (!read_exact(header, sizeof(header))) return std::nullopt;
  // The header is decoded before the body is allocated, so a refused header costs no buffer.
  auto size = decode_header(header, sizeof(header));
  if (!size) return std::nullopt;
  Bytes body(size.value());
  // An empty body succeeds at once without waiting, and decode_body then decides whether it is
  // acceptable.
  if (!read_exact(body.data(), body.size())) return std::nullopt;
  auto launch = decode_body(body.data(), body.size());
  if (!launch) return std::nullopt;
  return std::move(launch).value();
}

}  // namespace fw::single_instance
