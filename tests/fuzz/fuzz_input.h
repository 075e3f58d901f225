#pragma once
// Shared by the fuzz targets: every reader under test takes a file, so each
// input is written to a file of this process's own first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fo::fuzz {

// A folder of this process's own under the system's temporary one.
inline const std::filesystem::path& scratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("fo-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Writes the input to `relative` below the scratch folder; returns the path.
inline std::string writeInput(const uint8_t* data, size_t size, const std::string& relative) {
  const auto file = scratchDir() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  return file.string();
}

}  // namespace fo::fuzz
