#pragma once
// Runs the game executable with a command line, as a script or a player
// would, and collects its exit status and everything it printed.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace fo::app {

struct Exit {
  int status = -1;
  std::string output;
  double seconds = 0;
};

// `prefix` goes before the executable (taskset, say).
inline Exit runGame(const std::string& args, const fo::test::TempDir& dir, const std::string& prefix = "") {
  const std::filesystem::path out = dir / "output.txt";
  // The timeout only keeps a regression from hanging the suite.
  const std::string command =
      "timeout 120 " + prefix + " " + std::string(FO_FIELDOPS) + " " + args + " > " + out.string() + " 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int raw = std::system(command.c_str());
  Exit e;
  e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ostringstream text;
  text << std::ifstream(out).rdbuf();
  e.output = text.str();
  return e;
}

}  // namespace fo::app
