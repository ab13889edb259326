#pragma once
// Which command-line arguments name calendar files: pure rules over one argument and the directory it is
// relative to, shared by the start-up arguments and a forwarded launch's.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tembrio {

// The argument as an absolute path to a `.ics` file, or nothing: switches ("-…"), links of other schemes,
// file URLs that name no local path and names of other extensions are skipped. The file's existence is
// not tested here.
std::optional<std::string> opened_file_filter(const std::filesystem::path& cwd, std::string_view arg);

// True when the last path component's extension is "ics" in any ASCII case (not "..", not a name that is
// only an extension).
bool has_ics_extension(std::string_view path);

// A `file:` URL (scheme already matched, any case) as the local path it names: the host must be empty or
// "localhost", and no percent-decoded segment may be ill-formed UTF-8 or hold "/" or NUL.
std::optional<std::string> file_url_to_path(std::string_view url);

}  // namespace tembrio
