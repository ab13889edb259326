// Real processes of the probe: hand-over, time limits, stale files, and many launches at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fw/invoke.hpp"
#include "platform/posix/instance_channel.hpp"
#include "plugins/single_instance/launch_message.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace si = fw::single_instance;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Given to the probes as PROBE_ID and to instance_paths() in SetUp, so both sides work on the same
// socket and lock files.
constexpr const char* kId = "test.tembrio.probe";

struct Exit {
  int code = -1;
  milliseconds took{0};
};

// Owns one child process. The destructor kills and reaps a child that poll() has not yet seen end,
// so a failed assertion leaves no probe running.
class Probe {
 public:
  Probe(const fs::path& runtime, const fs::path& log, const fs::path& err, std::vector<std::string> args,
        const fs::path& cwd = fs::current_path(), std::vector<std::string> extra_env = {})
      : started_(Clock::now()) {
    // This is the child's whole environment; nothing is inherited from the test run. A
    // DESKTOP_STARTUP_ID therefore reaches a probe only through extra_env, which the check for an
    // empty id relies on.
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime.string(), "PROBE_LOG=" + log.string(),
                                    std::string("PROBE_ID=") + kId};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    // The program path becomes argv[0], which is why the expected argument lists in the log begin
    // with PROBE_PATH.
    args.insert(args.begin(), PROBE_PATH);
    // These arrays point into the strings of args and env, so neither vector may change between
    // here and the spawn.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    if (posix_spawn(&pid_, PROBE_PATH, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Probe() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // The exit, when the process ends within `limit`.
  std::optional<Exit> wait(milliseconds limit) {
    // Returns nothing at the limit and leaves the process running, so a caller may wait again.
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      if (auto e = poll()) return e;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return std::nullopt;
  }
  // A child can be reaped only once, so the first sighting of its end is stored and later calls
  // return the same result. The time taken is measured when the end is noticed, so it includes the
  // caller's polling delay.
  std::optional<Exit> poll() {
    if (exited_) return exit_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    exited_ = true;
    // A signal is reported the way shells do it: a probe ended by SIGKILL (9) gives 128 + 9 = 137.
    exit_.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    exit_.took = std::chrono::duration_cast<milliseconds>(Clock::now() - started_);
    return exit_;
  }

 private:
  pid_t pid_ = -1;
  Clock::time_point started_;
  bool exited_ = false;
  Exit exit_;
};

// A log that does not exist yet gives an empty list, so callers may poll before any probe has
// written.
std::vector<fw::Json> read_lines(const fs::path& file) {
  std::vector<fw::Json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(fw::Json::parse(line));
  return out;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Succeeds with count lines or more, counted over the whole log, so lines from earlier probes must
// be included in count.
bool wait_for_lines(const fs::path& log, std::size_t count, milliseconds limit = milliseconds(10000)) {
  auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (read_lines(log).size() >= count) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

// A stream connection to the running instance's socket, for sending it bad messages by hand.
int connect_to(const fs::path& socket) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socket.c_str(), sizeof(addr.sun_path) - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    ::close(fd);
    return -1;
  }
  // Limits each receive to five seconds, so a listener that neither answers nor closes cannot hang
  // the test.
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  return fd;
}

class SingleInstanceProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/si-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    runtime_ = dir_ / "run";
    fs::create_directory(runtime_);
    // Sets the mode exactly, whatever the umask: a runtime directory is expected to be accessible
    // to its owner only.
    fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    // Must come before instance_paths(): the test resolves the paths in its own process and needs
    // the runtime directory the probes get.
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    auto paths = si::instance_paths(kId);
    ASSERT_TRUE(paths.ok()) << paths.error().message;
    paths_ = paths.value();
    log_ = dir_ / "log.jsonl";
  }
  // Probes held in a test body are destroyed before this runs, so no child still uses the
  // directory when it goes.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path err(const std::string& name) const { return dir_ / (name + ".err"); }
  std::unique_ptr<Probe> start(const std::string& name, std::vector<std::string> args,
                               const fs::path& cwd = fs::current_path(), std::vector<std::string> env = {}) {
    return std::make_unique<Probe>(runtime_, log_, err(name), std::move(args), cwd, std::move(env));
  }
  // Needs an empty log. The probe writes its first line only after the plugin has initialized, so
  // that line shows the instance is up; the poll then checks that it stayed up.
  std::unique_ptr<Probe> start_first() {
    auto first = start("first", {"first"});
    EXPECT_TRUE(wait_for_lines(log_, 1));
    EXPECT_FALSE(first->poll().has_value()) << read_text(err("first"));
    return first;
  }
  // Leaves a socket file that nothing listens on, as a crashed instance does.
  void make_stale_socket() {
    // The listener lasts only as long as this local. A test that wants connections to succeed must
    // hold its own listener instead.
    auto listening = si::listen_at(paths_.socket);
    ASSERT_TRUE(listening.ok());
    ASSERT_TRUE(fs::exists(paths_.socket));
  }

  fs::path dir_, runtime_, log_;
  si::InstancePaths paths_;
};

TEST_F(SingleInstanceProcess, SecondHandsOverWorkingDirectoryAndArgumentsInOrderAndExitsZero) {
  auto first = start_first();
  fs::create_directory(dir_ / "elsewhere");
  // The last argument ends in a byte that is not valid UTF-8. The log is JSON with such bytes
  // replaced, so it is expected back as U+FFFD, the bytes EF BF BD.
  std::vector<std::string> args = {"b.ics", "two words", "--autostart", "tembrio://auth?code=1", "bad\xff"};
  // The launcher's startup-notification id travels along, for the window the launch brings forward.
  auto second = start("second", args, dir_ / "elsewhere", {"DESKTOP_STARTUP_ID=launcher-7_TIME4242"});
  auto exit = second->wait(milliseconds(5000));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
  EXPECT_EQ(read_text(err("second")), "");

  // Read without waiting: the second may exit only once the running instance has logged its
  // launch.
  auto lines = read_lines(log_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["own"], (fw::Json{PROBE_PATH, "first"}));
  EXPECT_EQ(lines[1]["cwd"], (dir_ / "elsewhere").string());
  EXPECT_EQ(lines[1]["args"], (fw::Json{PROBE_PATH, "b.ics", "two words", "--autostart",
                                        "tembrio://auth?code=1", "bad\xEF\xBF\xBD"}));
  EXPECT_EQ(lines[1]["startup_id"], "launcher-7_TIME4242");
  EXPECT_FALSE(first->poll().has_value());

  // Started without an id, to show that the previous launch's id is not kept for the next one.
  auto third = start("third", {"c.ics"});
  ASSERT_TRUE(third->wait(milliseconds(5000)));
  ASSERT_TRUE(wait_for_lines(log_, 3));
  EXPECT_EQ(read_lines(log_)[2]["startup_id"], "");
}

TEST_F(SingleInstanceProcess, ListenerThatNeverAnswersEndsTheSecondAfterTenSeconds) {
  // With the lock held by the test, the second cannot become the running instance and has to try
  // the hand-over.
  auto lock = si::try_lock(paths_.lock);
  ASSERT_TRUE(lock.ok() && lock.value());
  auto listening = si::listen_at(paths_.socket);
  ASSERT_TRUE(listening.ok());
  // The kernel queues the connection; nobody ever accepts or answers it.
  auto second = start("second", {"x"});
  auto exit = second->wait(milliseconds(14000));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
  // The lower bound allows 100 ms of timer slack below ten seconds; the upper one leaves two
  // seconds for a loaded machine.
  EXPECT_GE(exit->took.count(), 9900);
  EXPECT_LE(exit->took.count(), 12000);
  auto text = read_text(err("second"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("did not answer"), std::string::npos) << text;
}

TEST_F(SingleInstanceProcess, NoListenerBehindTheLockEndsTheSecondAfterAboutOneSecond) {
  auto lock = si::try_lock(paths_.lock);
  ASSERT_TRUE(lock.ok() && lock.value());
  // Unlike the test above, nothing listens here, so connecting fails at once and the shorter limit
  // applies.
  make_stale_socket();
  auto second = start("second", {"x"});
  auto exit = second->wait(milliseconds(5000));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
  EXPECT_GE(exit->took.count(), 950);
  EXPECT_LE(exit->took.count(), 3000);
  auto text = read_text(err("second"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_TRUE(read_lines(log_).empty());
}

TEST_F(SingleInstanceProcess, StaleSocketWithoutLockHolderIsRecovered) {
  // The lock is free this time, so the leftover file alone must not stop a start.
  make_stale_socket();
  auto first = start_first();
  auto second = start("second", {"after-crash"});
  auto exit = second->wait(milliseconds(5000));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
  EXPECT_EQ(read_text(err("second")), "");
  auto lines = read_lines(log_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["args"], (fw::Json{PROBE_PATH, "after-crash"}));
}

TEST_F(SingleInstanceProcess, EndingTheRunningInstanceLetsTheNextStartBecomeIt) {
  { auto first = start_first(); }  // killed: the kernel drops its lock, its socket file stays behind
  auto next = start("next", {"next"});
  // The killed instance's line is still in the log, so the new one's is the second, at index 1.
  ASSERT_TRUE(wait_for_lines(log_, 2));
  EXPECT_EQ(read_lines(log_)[1]["own"], (fw::Json{PROBE_PATH, "next"}));
  EXPECT_FALSE(next->poll().has_value());
}

TEST_F(SingleInstanceProcess, BadMessagesAreDroppedAndTheListenerKeepsWorking) {
  auto first = start_first();
  // Each message starts as a valid encoding and is damaged in one way, so a refusal can be put
  // down to that damage.
  auto garbage = si::encode_launch({"/", {"ok"}, ""}).value();
  garbage[0] = 'X';
  auto oversized = si::encode_launch({"/", {"ok"}, ""}).value();
  oversized[4] = 0xff, oversized[5] = 0xff, oversized[6] = 0xff, oversized[7] = 0x7f;
  auto truncated = si::encode_launch({"/", {"a longer argument"}, ""}).value();
  truncated.resize(truncated.size() - 3);
  auto lying_count = si::encode_launch({"/", {"ok"}, ""}).value();
  lying_count[8] = 0xff;

  for (const fw::Bytes* message : {&garbage, &oversized, &truncated, &lying_count}) {
    int fd = connect_to(paths_.socket);
    ASSERT_GE(fd, 0);
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // test run. Shutting down the write side afterwards lets the listener see the end of the data,
    // so the truncated message is not taken for one still arriving.
    ASSERT_EQ(::send(fd, message->data(), message->size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(message->size()));
    ::shutdown(fd, SHUT_WR);
    std::uint8_t answer = 0;
    // Closed (or reset, when the listener left bytes unread) without the handled byte.
    EXPECT_LE(::recv(fd, &answer, 1, 0), 0) << "a bad message must get no answer";
    ::close(fd);
  }
  // A peer that connects and stays silent holds the listener for a bounded time only.
  int silent = connect_to(paths_.socket);
  ASSERT_GE(silent, 0);

  auto second = start("second", {"good"});
  // A second that gives up also exits with 0, but only after ten seconds and with a line on
  // standard error. The eight-second limit and the empty error file tell a real hand-over from
  // that.
  auto exit = second->wait(milliseconds(8000));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
  EXPECT_EQ(read_text(err("second")), "");
  ::close(silent);
  auto lines = read_lines(log_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["args"], (fw::Json{PROBE_PATH, "good"}));
  EXPECT_FALSE(first->poll().has_value());
}

TEST_F(SingleInstanceProcess, FiftyLaunchesAtOnceLeaveOneInstanceAndDeliverEachCommandLineOnce) {
  constexpr int kLaunches = 50;
  std::vector<std::unique_ptr<Probe>> probes;
  // Nothing waits between starts, so the probes race for the lock and any of them may win.
  for (int i = 0; i < kLaunches; ++i)
    probes.push_back(start("p" + std::to_string(i), {"launch-" + std::to_string(i)}));

  auto deadline = Clock::now() + milliseconds(30000);
  int exited = 0;
  while (Clock::now() < deadline && exited < kLaunches - 1) {
    // Counted afresh on each pass, because poll() keeps reporting probes that have already ended;
    // adding to the old count would count them twice.
    exited = 0;
    for (auto& p : probes)
      if (p->poll()) ++exited;
    std::this_thread::sleep_for(milliseconds(20));
  }
  ASSERT_EQ(exited, kLaunches - 1);
  int running = 0;
  for (int i = 0; i < kLaunches; ++i) {
    auto e = probes[i]->poll();
    if (!e) {
      ++running;
      continue;
    }
    EXPECT_EQ(e->code, 0) << i;
    EXPECT_EQ(read_text(err("p" + std::to_string(i))), "") << i;
  }
  EXPECT_EQ(running, 1);

  std::map<std::string, int> seen;
  for (const auto& line : read_lines(log_)) {
    // The winner logs its launch under "own", the others arrive under "args". Both hold the
    // program path and one launch-N, so args[1] identifies the launch. Fifty different keys, each
    // seen once, mean that none was lost or delivered twice.
    const auto& args = line.contains("own") ? line["own"] : line["args"];
    ASSERT_EQ(args.size(), 2u);
    ++seen[args[1].get<std::string>()];
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kLaunches));
  for (const auto& [arg, count] : seen) EXPECT_EQ(count, 1) << arg;
}

}  // namespace
