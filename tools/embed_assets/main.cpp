// embed_assets <web build folder> <output .cpp> [--quality N]
// Writes the constant asset table of the web build; the output is replaced only when complete.
#include <brotli/encode.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/embed_assets/embed.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--quality")) {
    std::fprintf(stderr, "usage: embed_assets <web build folder> <output .cpp> [--quality 0-11]\n");
    return 2;
  }
  // Without the option the strongest compression is used.
  int quality = BROTLI_MAX_QUALITY;
  if (argc == 5) {
    try {
      quality = std::stoi(argv[4]);
    } catch (...) {
      // Text that is not a number, or one too large for an int, becomes -1, so the range check
      // below reports it like any other bad quality.
      quality = -1;
    }
    if (quality < BROTLI_MIN_QUALITY || quality > BROTLI_MAX_QUALITY) {
      std::fprintf(stderr, "embed_assets: the quality must be a number from 0 to 11\n");
      return 2;
    }
  }
  const fs::path folder = argv[1], output = argv[2];
  auto files = tembrio::embed::collect(folder);
  if (!files) {
    std::fprintf(stderr, "embed_assets: %s\n", files.error().message.c_str());
    return 1;
  }
  auto packed = tembrio::embed::pack(files.value(), quality);
  if (!packed) {
    std::fprintf(stderr, "embed_assets: %s\n", packed.error().message.c_str());
    return 1;
  }
  // The partial file lies beside the output, so the rename stays within one folder and a failed
  // write leaves the old output untouched.
  const fs::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << tembrio::embed::render_source(packed.value());
    // Flushing here brings out write errors, such as a full disk, while they can still stop the
    // rename. The block then closes the file before it is renamed.
    if (!out.flush()) {
      std::fprintf(stderr, "embed_assets: cannot write %s\n", partial.string().c_str());
      return 1;
    }
  }
  std::error_code ec;
  // With an error code passed in, a failed rename is reported below instead of throwing.
  fs::rename(partial, output, ec);
  if (ec) {
    std::fprintf(stderr, "embed_assets: cannot write %s: %s\n", output.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  return 0;
}
