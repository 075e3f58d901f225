/*
 * Gives the store tests a log collector and whole-file helpers for reading, writing and listing
 * what a store leaves on disk.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.h"
#include "support/temp_dir.h"

namespace fo::test {

// Collects what a store logs so tests can check that problems are told.
struct LogSink {
  std::vector<std::string> lines;
  // The callback keeps a pointer to this sink, so the sink must stay in place and outlive the
  // store that logs to it. Each line is copied, as the view may not last.
  LogFn fn() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  std::string all() const {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
  }
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file in a folder whose name starts with `prefix`, sorted.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                            std::string_view prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
  }
  // Directory order is unspecified; sorting puts a name before the same name with "-wal" added.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace fo::test
