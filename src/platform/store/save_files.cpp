#include "platform/store/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fo::store_detail {
namespace {

// The SQLite file formats, as documented with the library.
constexpr std::size_t kFileHeader = 100;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr uint32_t kLogMagic = 0x377f0682;  // +1 when checksums use big-endian words
constexpr uint32_t kLogVersion = 3007000;
constexpr char kFileMagic[] = "SQLite format 3";

uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool validPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log's running checksum over 8-byte groups, continuing from `s`.
struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  bool operator==(const Checksum&) const = default;
};

Checksum checksum(const std::string& bytes, std::size_t at, std::size_t length, Checksum s, bool bigWords) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  auto word = [&](std::size_t i) {
    const unsigned char* w = p + i;
    return bigWords ? (uint32_t{w[0]} << 24) | (uint32_t{w[1]} << 16) | (uint32_t{w[2]} << 8) | uint32_t{w[3]}
                    : (uint32_t{w[3]} << 24) | (uint32_t{w[2]} << 16) | (uint32_t{w[1]} << 8) | uint32_t{w[0]};
  };
  for (std::size_t i = 0; i + 8 <= length; i += 8) {
    s.s0 += word(i) + s.s1;
    s.s1 += word(i + 4) + s.s0;
  }
  return s;
}

// One pass over the log: every frame that verifies, grouped into commits.
struct Frame {
  uint32_t page;
  std::size_t data;  // offset of the page's bytes in the log
};
struct LogRead {
  uint32_t pageSize = 0;
  std::vector<std::vector<Frame>> commits;
  std::vector<uint32_t> pagesAfter;  // database size in pages after each commit
  std::string problem;
};

LogRead readLog(const std::string& log) {
  LogRead r;
  if (log.empty()) return r;
  if (log.size() < kLogHeader) {
    r.problem = "the log is cut short inside its header";
    return r;
  }
  const uint32_t magic = bigEndian(log, 0);
  const bool bigWords = magic == kLogMagic + 1;
  if ((magic & ~1u) != kLogMagic || bigEndian(log, 4) != kLogVersion || !validPageSize(bigEndian(log, 8))) {
    r.problem = "the log's header is not one SQLite writes";
    return r;
  }
  Checksum running = checksum(log, 0, 24, {}, bigWords);
  if (running != Checksum{bigEndian(log, 24), bigEndian(log, 28)}) {
    r.problem = "the log's header fails its checksum";
    return r;
  }
  r.pageSize = bigEndian(log, 8);
  const uint32_t salt1 = bigEndian(log, 16), salt2 = bigEndian(log, 20);
  const std::size_t frameSize = kFrameHeader + r.pageSize;

  std::vector<Frame> pending;
  std::size_t at = kLogHeader;
  bool broken = false;
  for (; at + frameSize <= log.size(); at += frameSize) {
    // Frames with other salts are left over from before the log restarted:
    // SQLite ignores them, and so do we.
    const bool current = bigEndian(log, at + 8) == salt1 && bigEndian(log, at + 12) == salt2;
    const uint32_t commitSize = bigEndian(log, at + 4);
    if (broken) {
      // Past a bad frame, a later commit of the same log means a commit
      // that was acknowledged is about to be lost.
      if (current && commitSize != 0) {
        r.problem = "a frame of the log fails its checksum and commits follow it";
        return r;
      }
      continue;
    }
    if (!current) break;
    Checksum next = checksum(log, at, 8, running, bigWords);
    next = checksum(log, at + kFrameHeader, r.pageSize, next, bigWords);
    const uint32_t page = bigEndian(log, at);
    if (next != Checksum{bigEndian(log, at + 16), bigEndian(log, at + 20)} || page == 0) {
      // A frame torn by a power cut in the middle of an unacknowledged
      // commit looks like this too; only what follows tells them apart.
      broken = true;
      if (commitSize != 0) r.problem = "the last commit of the log fails its checksum";
      continue;
    }
    running = next;
    pending.push_back({page, at + kFrameHeader});
    if (commitSize != 0) {
      r.commits.push_back(std::move(pending));
      r.pagesAfter.push_back(commitSize);
      pending.clear();
    }
  }
  return r;
}

uint32_t filePageSize(const std::string& file) {
  if (file.size() < kFileHeader || std::memcmp(file.data(), kFileMagic, sizeof kFileMagic) != 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(file.data() + 16);
  const uint32_t size = (uint32_t{p[0]} << 8) | p[1];
  return size == 1 ? 65536 : size;
}

}  // namespace

std::filesystem::path logOf(const std::filesystem::path& db) {
  std::filesystem::path out = db;
  out += "-wal";
  return out;
}

LogReport checkSaveFiles(const std::filesystem::path& db) {
  LogReport report;
  std::error_code ec;
  const auto logSize = std::filesystem::file_size(logOf(db), ec);
  if (ec || logSize == 0) return report;
  report.present = true;
  const LogRead log = readLog(readAll(logOf(db)));
  report.commits = static_cast<int>(log.commits.size());
  report.problem = log.problem;
  if (!report.problem.empty() || log.commits.empty()) return report;

  // SQLite deletes a log that stands beside an empty file, and cannot use
  // one whose pages do not fit the file.
  const std::string file = readAll(db);
  const uint32_t pageSize = filePageSize(file);
  if (pageSize == 0) {
    report.problem = "the file holds " + std::to_string(file.size()) + " bytes, too few for its log of " +
                     std::to_string(report.commits) + " commits";
  } else if (pageSize != log.pageSize || file.size() % pageSize != 0) {
    report.problem = "the file and its log do not fit together";
  }
  return report;
}

std::optional<std::string> newestImage(const std::filesystem::path& db, std::string& why) {
  std::string image = readAll(db);
  const LogRead log = readLog(readAll(logOf(db)));
  const uint32_t pageSize = log.commits.empty() ? filePageSize(image) : log.pageSize;
  if (filePageSize(image) != pageSize) image.clear();  // too damaged to build on: the log alone may do
  if (pageSize == 0) {
    why = "neither the file nor its log holds a page that verifies";
    return std::nullopt;
  }
  const std::string logBytes = log.commits.empty() ? std::string() : readAll(logOf(db));
  for (std::size_t c = 0; c < log.commits.size(); ++c) {
    for (const Frame& f : log.commits[c]) {
      const std::size_t at = std::size_t{f.page - 1} * pageSize;
      if (image.size() < at + pageSize) image.resize(at + pageSize, '\0');
      image.replace(at, pageSize, logBytes, f.data, pageSize);
    }
    image.resize(std::size_t{log.pagesAfter[c]} * pageSize, '\0');
  }
  if (filePageSize(image) == 0) {
    why = "the first page is missing from both the file and its log";
    return std::nullopt;
  }
  // Bytes 18 and 19 name the journal; 1 is the rollback journal, which an
  // image read from memory or written without its log needs.
  image[18] = 1;
  image[19] = 1;
  return image;
}

bool writeNewFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
  std::filesystem::path temp = path;
  temp += ".restoring";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  std::error_code ec;
  if (written && !std::filesystem::exists(path, ec)) std::filesystem::rename(temp, path, ec);
  if (!written || ec || !std::filesystem::exists(path)) {
    error = "cannot write " + path.string() + ": " +
            (written ? (ec ? ec.message() : "the name is taken") : std::generic_category().message(writeErrno));
    std::filesystem::remove(temp, ec);  // only ever our own half-written copy
    return false;
  }
  // The rename itself is durable only once the folder is synced.
  if (const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace fo::store_detail
