// Reading aloud through a real speech-dispatcher of the test's own (with_speech_service.sh): its output
// module records each text with its language and voice and speaks it into a sound file, which sox
// measures. A Spanish and an English reminder each get their voice, and the command returns once the
// service reports the end. A service that takes the connection and never answers is given up in time.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/platform/linux/speechd_engine.hpp"
#include "src/speech/speak.hpp"

namespace tembrio {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

fs::path speech_dir() {
  const char* dir = std::getenv("TEMBRIO_SPEECH_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path();
}

// The records of one message: "<ns>|<language>|<voice>|<text>" per sentence the module spoke.
struct Said {
  std::string language;
  std::string voice;
  std::string text;
};

std::vector<Said> said() {
  std::ifstream in(speech_dir() / "said.txt");
  std::vector<Said> records;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::stringstream fields(line);
    for (std::string part; parts.size() < 3 && std::getline(fields, part, '|');) parts.push_back(part);
    std::string rest;
    std::getline(fields, rest);
    if (parts.size() == 3) records.push_back({parts[1], parts[2], rest});
  }
  return records;
}

double sound_seconds(const fs::path& wav) {
  const std::string command = "sox '" + wav.string() + "' -n stat 2>&1";
  std::FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return 0;
  char line[256];
  double seconds = 0;
  while (std::fgets(line, sizeof line, out) != nullptr) std::sscanf(line, "Length (seconds): %lf", &seconds);
  ::pclose(out);
  return seconds;
}

TEST(SpeechService, SpeaksEachReminderWithTheVoiceOfItsLanguage) {
  ASSERT_FALSE(speech_dir().empty()) << "run under with_speech_service.sh";
  auto engine = platform::make_speechd_engine();
  struct Case {
    std::string text;
    std::string language;
    std::string voice;
  };
  const Case cases[] = {
      {"Dentista en diez minutos", "es-MX", "spanish"},
      {"Dentist in ten minutes", "en-US", "english-us"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    fs::remove(speech_dir() / "said.txt");
    fs::remove(speech_dir() / "last.wav");
    const auto start = Clock::now();
    auto spoken = speech::speak(engine, c.text, c.language);
    ASSERT_TRUE(spoken.ok()) << spoken.error().message;
    // The end came from the service, well before the playback limit.
    EXPECT_LT(Clock::now() - start, 20s);
    const auto records = said();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, c.text);
    EXPECT_EQ(records[0].voice, c.voice);
    EXPECT_EQ(records[0].language.substr(0, 2), c.language.substr(0, 2));
    EXPECT_GT(sound_seconds(speech_dir() / "last.wav"), 0.5);
  }
}

// Takes connections and never says a word.
class SilentSocket {
 public:
  explicit SilentSocket(const fs::path& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
  }
  ~SilentSocket() {
    ::close(fd_);
    fs::remove(path_);
  }
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

 private:
  fs::path path_;
  int fd_ = -1;
};

TEST(SilentSpeechService, IsGivenUpAtTheSetupLimit) {
  const fs::path socket =
      fs::temp_directory_path() / ("silent-speech-" + std::to_string(::getpid()) + ".sock");
  SilentSocket silent(socket);
  ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket.string()).c_str(), 1);
  const auto start = Clock::now();
  auto spoken = speech::speak(platform::make_speechd_engine(), "Dentist", "en-US", speech::real_poll_clock(),
                              {.setup_limit = 1s});
  const auto took = Clock::now() - start;
  ASSERT_FALSE(spoken.ok());
  EXPECT_EQ(spoken.error().message, speech::kServiceSilent);
  EXPECT_LT(took, 3s);
}

}  // namespace
}  // namespace tembrio
