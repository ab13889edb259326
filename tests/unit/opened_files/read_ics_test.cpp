/*
 * Checks the reader for calendar files on real files: which paths it refuses and with what code,
 * how large a file may be, and how bytes become text. Each test builds its files in a scratch
 * folder through the fixture's helpers, then compares either a short code or the exact bytes
 * returned.
 */
#include "src/opened_files/read_ics.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tembrio::read_ics_text;

class ReadIcsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the removal below clears
    // what an earlier run with the same id may have left.
    dir_ = fs::temp_directory_path() / ("read_ics_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A file of `size` bytes that takes no room: a hole the system reads as NUL bytes.
  std::string sparse(const std::string& name, off_t size) {
    const auto path = dir_ / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path.string();
  }

  // Folds success into the word "text", so one comparison covers both outcomes.
  static std::string code(const fw::Result<std::string>& result) {
    return result.ok() ? "text" : result.error().message;
  }

  fs::path dir_;
};

TEST_F(ReadIcsFile, ChecksInOrderAndAnswersWithTheirCodes) {
  const auto file = write("invite.ics", "BEGIN:VCALENDAR\r\n");
  fs::create_directory(dir_ / "x.ics");
  fs::create_symlink(file, dir_ / "link.ics");
  // Opening a pipe for reading normally waits for a writer, and none exists here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.ics").c_str(), 0600), 0);
  write("notes.txt", "text");

  EXPECT_EQ(code(read_ics_text("invite.ics")), "not_ics");  // relative: not_ics before not_found
  EXPECT_EQ(code(read_ics_text((dir_ / "notes.txt").string())), "not_ics");
  EXPECT_EQ(code(read_ics_text((dir_ / "x.ics").string())), "not_found");  // a folder
  EXPECT_EQ(code(read_ics_text((dir_ / "missing.ics").string())), "not_found");
  EXPECT_EQ(code(read_ics_text((dir_ / "nofolder" / "a.ics").string())), "not_found");
  EXPECT_EQ(code(read_ics_text((dir_ / "link.ics").string())), "not_found");  // never followed
  EXPECT_EQ(code(read_ics_text((dir_ / "pipe.ics").string())), "not_found");  // and it did not block
  // The five added bytes are a NUL and ".ics". The name passes the extension rule, but a system
  // call would stop at the NUL and open the existing invite.ics, so the path must be refused.
  EXPECT_EQ(code(read_ics_text(file + std::string("\0.ics", 5))), "not_found");
  EXPECT_EQ(code(read_ics_text(file)), "text");
  // The upper-case extension is accepted, so the answer is about the file: no such name exists
  // where case matters.
  EXPECT_EQ(code(read_ics_text((dir_ / "INVITE.ICS").string())), "not_found");
}

// The limit is 5 * 1024 * 1024 = 5242880 bytes and is inclusive; one byte more is refused. NUL
// bytes are valid UTF-8, so decoding leaves the size unchanged.
TEST_F(ReadIcsFile, ReadsUpToFiveMebibytesExactly) {
  const auto at_limit = sparse("limit.ics", 5'242'880);
  const auto over = sparse("over.ics", 5'242'881);
  auto read = read_ics_text(at_limit);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value().size(), 5'242'880u);
  EXPECT_EQ(code(read_ics_text(over)), "too_large");
}

TEST_F(ReadIcsFile, DecodesLenientlyAndKeepsTheMarkAndLineEnds) {
  auto latin1 = read_ics_text(write("latin1.ics", "SUMMARY:Caf\xE9 Z\xFCrich\r\n"));
  ASSERT_TRUE(latin1.ok());
  // E9 and FC are each followed by a byte that cannot continue a sequence, so each becomes one
  // U+FFFD, three bytes long.
  EXPECT_EQ(latin1.value(), "SUMMARY:Caf\xEF\xBF\xBD Z\xEF\xBF\xBDrich\r\n");

  auto marked = read_ics_text(write("bom.ics",
                                    "\xEF\xBB\xBF"
                                    "BEGIN:VCALENDAR\r\nEND:VCALENDAR\n"));
  ASSERT_TRUE(marked.ok());
  EXPECT_EQ(marked.value(),
            "\xEF\xBB\xBF"
            "BEGIN:VCALENDAR\r\nEND:VCALENDAR\n");

  // An empty file is a success with empty text, not an error.
  auto empty = read_ics_text(write("empty.ics", ""));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value(), "");
}

}  // namespace
