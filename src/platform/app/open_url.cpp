#include "platform/app/open_url.h"

#include <sys/wait.h>
#include <unistd.h>

namespace fo::services {
namespace {

UrlOpener& opener() {
  static UrlOpener o;
  return o;
}

bool isWebAddress(const std::string& url) {
  auto starts = [&url](const char* p) { return url.rfind(p, 0) == 0; };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool spawnHandler(const std::string& url) {
  // Forks twice so the handler is adopted by init and never left a zombie,
  // without touching the process's signal handling.
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() == 0) {
      std::string program = "xdg-open";
      std::string arg = url;
      char* argv[] = {program.data(), arg.data(), nullptr};
      execvp("xdg-open", argv);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return true;
}

}  // namespace

bool openUrl(const std::string& url) {
  if (!isWebAddress(url)) return false;
  return opener() ? opener()(url) : spawnHandler(url);
}

UrlOpener setUrlOpener(UrlOpener o) {
  UrlOpener previous = std::move(opener());
  opener() = std::move(o);
  return previous;
}

}  // namespace fo::services
