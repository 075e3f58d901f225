/*
 * Turns the arguments after the program name into options and runs them; bad options exit with 2,
 * help with 0.
 */
#include <cstdio>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = fo::app::parseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "fieldops: %s\n%s", error.c_str(), fo::app::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(fo::app::usage(), stdout);
    return 0;
  }
  return fo::app::run(*options);
}
