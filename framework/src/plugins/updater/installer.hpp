#pragma once
// Replacing the installed program with a verified package: the bytes are written to a new file in the
// program's own folder, flushed, made executable and renamed over the program in one step, so the
// program on disk is always either the old one or the new one, whole.
#include <cstdint>
#include <filesystem>
#include <span>

#include "fw/result.hpp"

namespace fw::updater {

Result<void> install_beside(const std::filesystem::path& program, std::span<const std::uint8_t> package);

}  // namespace fw::updater
