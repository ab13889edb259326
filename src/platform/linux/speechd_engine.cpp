#include "src/platform/linux/speechd_engine.hpp"

#include <libspeechd.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace tembrio::platform {

namespace {

// The service reports a message's end with the connection's client id and no context pointer, so the
// waiting reports are found by that id. Each session says one text, so one report per client.
class EndReports {
 public:
  void expect(std::size_t client, SpeechEnd report) {
    std::lock_guard lock(mutex_);
    waiting_[client] = std::move(report);
  }
  void forget(std::size_t client) {
    std::lock_guard lock(mutex_);
    waiting_.erase(client);
  }
  void deliver(std::size_t client, std::optional<std::string> failure) {
    SpeechEnd report;
    {
      std::lock_guard lock(mutex_);
      auto found = waiting_.find(client);
      if (found == waiting_.end()) return;
      report = std::move(found->second);
      waiting_.erase(found);
    }
    report(std::move(failure));
  }

 private:
  std::mutex mutex_;
  std::map<std::size_t, SpeechEnd> waiting_;
};

EndReports& end_reports() {
  static EndReports reports;
  return reports;
}

void on_end(std::size_t, std::size_t client, SPDNotificationType) {
  end_reports().deliver(client, std::nullopt);
}
// Another client's message or a stop took the voice away: the reminder was not heard.
void on_cancel(std::size_t, std::size_t client, SPDNotificationType) {
  end_reports().deliver(client, std::string());
}

constexpr std::chrono::milliseconds kProbeLimit{3000};

// Sends one line and waits, at most until `deadline`, for the service's final reply line ("NNN text").
bool exchange(int fd, std::string_view line, std::chrono::steady_clock::time_point deadline) {
  if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return false;
  std::string reply;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[256];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    reply.append(buffer, static_cast<std::size_t>(got));
    // Continuation lines read "NNN-..."; the last one "NNN ...".
    for (std::size_t start = 0, end; (end = reply.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      if (end - start >= 4 && reply[start + 3] == ' ') return true;
    }
    if (reply.size() > 4096) return false;
  }
}

// A service that takes the connection and never answers would hold spd_open2 for ever, and the library's
// socket is out of reach until it returns. So a first exchange of the service's own protocol, bounded, goes
// before it. A socket that does not exist yet is left to the library, which starts the service.
fw::Result<void> probe_service() {
  char* error = nullptr;
  SPDConnectionAddress* address = spd_get_default_address(&error);
  // NOLINTBEGIN(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc): the library hands out malloc
  // text
  std::free(error);
  // NOLINTEND(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)
  std::string path;
  if (address != nullptr && address->method == SPD_METHOD_UNIX_SOCKET && address->unix_socket_name != nullptr)
    path = address->unix_socket_name;
  if (address != nullptr) SPDConnectionAddress__free(address);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return fw::ok();

  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  if (path.size() >= sizeof where.sun_path) return fw::ok();
  std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return fw::ok();
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
  const auto deadline = std::chrono::steady_clock::now() + kProbeLimit;
  const bool answered =
      !connected || (exchange(fd, "SET self CLIENT_NAME user:tembrio:probe\r\n", deadline) &&
                     exchange(fd, "QUIT\r\n", deadline));
  ::close(fd);
  if (!answered) return fw::Error{"The speech service did not answer."};
  return fw::ok();
}

class SpeechdSession : public SpeechSession {
 public:
  explicit SpeechdSession(SPDConnection* connection)
      : connection_(connection), client_(static_cast<std::size_t>(spd_get_client_id(connection))) {
    connection_->callback_end = &on_end;
    connection_->callback_cancel = &on_cancel;
  }
  ~SpeechdSession() override {
    end_reports().forget(client_);
    spd_close(connection_);
  }
  SpeechdSession(const SpeechdSession&) = delete;
  SpeechdSession& operator=(const SpeechdSession&) = delete;

  fw::Result<std::vector<SpeechVoice>> voices() override {
    if (abandoned_) return service_error("did not answer");
    SPDVoice** listed = spd_list_synthesis_voices(connection_);
    if (listed == nullptr) return service_error("could not list its voices");
    std::vector<SpeechVoice> voices;
    for (SPDVoice** voice = listed; *voice != nullptr; ++voice) {
      voices.push_back({(*voice)->name != nullptr ? (*voice)->name : "",
                        (*voice)->language != nullptr ? (*voice)->language : ""});
    }
    free_spd_voices(listed);
    return voices;
  }

  // Taken with the text: the service applies a language after a voice, so the voice is set last.
  fw::Result<void> use_voice(const SpeechVoice& voice) override {
    voice_ = voice.name;
    return fw::ok();
  }

  fw::Result<void> say(const std::string& text, const std::string& language, SpeechEnd report) override {
    if (abandoned_) return service_error("did not answer");
    // Plain text: whatever the text holds is read out, never taken as markup.
    if (spd_set_data_mode(connection_, SPD_DATA_TEXT) != 0) return service_error("refused plain text");
    if (spd_set_language(connection_, language.c_str()) != 0) return service_error("refused the language");
    if (!voice_.empty() && spd_set_synthesis_voice(connection_, voice_.c_str()) != 0)
      return service_error("could not use the voice " + voice_);
    if (spd_set_notification_on(connection_, SPD_END) != 0 ||
        spd_set_notification_on(connection_, SPD_CANCEL) != 0)
      return service_error("cannot report the end of speech");
    end_reports().expect(client_, std::move(report));
    if (spd_say(connection_, SPD_MESSAGE, text.c_str()) < 0) {
      end_reports().forget(client_);
      return service_error("could not say the text");
    }
    return fw::ok();
  }

  void abandon() override {
    abandoned_ = true;
    // Wakes a call blocked on the service's answer; the connection itself is closed by its owner.
    ::shutdown(connection_->socket, SHUT_RDWR);
  }

 private:
  static fw::Error service_error(const std::string& what) {
    return fw::Error{"The speech service " + what + "."};
  }

  SPDConnection* connection_;
  std::size_t client_;
  std::string voice_;
  std::atomic<bool> abandoned_{false};
};

class SpeechdEngine : public SpeechEngine {
 public:
  fw::Result<std::shared_ptr<SpeechSession>> open() override {
    if (auto answered = probe_service(); !answered) return answered.error();
    char* error = nullptr;
    SPDConnection* connection =
        spd_open2("tembrio", "reminders", nullptr, SPD_MODE_THREADED, nullptr, /*autospawn=*/1, &error);
    if (connection == nullptr) {
      std::string reason = error != nullptr ? error : "no reason given";
      // NOLINTBEGIN(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc): the library hands out
      // malloc text
      std::free(error);
      return fw::Error{"The speech service is not available: " + reason};
    }
    std::free(error);
    // NOLINTEND(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)
    return std::shared_ptr<SpeechSession>(std::make_shared<SpeechdSession>(connection));
  }
};

}  // namespace

std::shared_ptr<SpeechEngine> make_speechd_engine() { return std::make_shared<SpeechdEngine>(); }

}  // namespace tembrio::platform
