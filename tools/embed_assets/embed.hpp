#pragma once
// The asset embedder's steps: gather the files of a folder, compress them, and write the C++ source of
// a constant, sorted asset table served by tembrio::make_asset_provider.
#include <filesystem>
#include <string>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace tembrio::embed {

struct SourceFile {
  std::string key;  // "/" + path relative to the folder, with "/" separators
  fw::Bytes content;
};

struct PackedAsset {
  std::string key;
  fw::Bytes compressed;
  std::size_t raw_size = 0;
};

// Every regular file under `folder`, sorted by key. Fails when the folder is missing or holds no file.
fw::Result<std::vector<SourceFile>> collect(const std::filesystem::path& folder);

fw::Result<fw::Bytes> compress(const fw::Bytes& content, int quality);

fw::Result<std::vector<PackedAsset>> pack(const std::vector<SourceFile>& files, int quality);

// A translation unit defining tembrio::embedded_assets() over `assets` (already sorted by key).
std::string render_source(const std::vector<PackedAsset>& assets);

}  // namespace tembrio::embed
