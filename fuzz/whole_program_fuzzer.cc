// The whole program on any input: one input is cut into a command line, the
// keyboard's bytes and the files of a run (parameter file, sample table,
// table, ZOLK40.DAT), and run_tova runs on them in an emptied folder, with
// the stand-in spooler taking printer jobs.  Both report types, the dialog
// and the generators are reached.  After each run no descriptor and no child
// process of the run may be left, and the table must hold its bytes.
//
// Input: one byte of flags (bit 0: the parameter file TOVA exists, bit 1:
// the sample table SAMPLE.TXT, bit 2: the table T.DBF, bit 3: ZOLK40.DAT,
// bit 4: every printer job fails), then the pieces command line, keys, TOVA,
// SAMPLE.TXT, T.DBF and ZOLK40.DAT, each ended by the line "==".  The command
// line's words are the arguments. Every '/' and '\' in the command line, the
// keys and TOVA becomes '_', so that no name the run is given leads out of its
// folder.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver.h"
#include "fuzz_files.h"
#include "support/fake_platform.h"

namespace {

constexpr std::string_view kPieceEnd = "\n==\n";
constexpr int kPieces = 6;
enum Piece { kCommandLine, kKeys, kParameters, kSample, kTable, kCodes };
constexpr const char* kFileNames[] = {"TOVA", "SAMPLE.TXT", "T.DBF",
                                      "ZOLK40.DAT"};

const std::string& run_dir() {
  static const std::string* dir =
      new std::string(tova::fuzzing::scratch_dir() + "/run");
  return *dir;
}

// Where the fuzzer was started: libFuzzer's corpus paths are relative to it,
// so the run's folder is the current directory only during a run.
const std::string& start_dir() {
  static const std::string* dir =
      new std::string(std::filesystem::current_path().string());
  return *dir;
}

const std::string& spool_dir() {
  static const std::string* dir =
      new std::string(tova::fuzzing::scratch_dir() + "/spool");
  return *dir;
}

void empty_folder(const std::string& dir) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

std::vector<std::string> cut_pieces(std::string_view data) {
  std::vector<std::string> pieces(kPieces);
  for (int i = 0; i < kPieces && !data.empty(); ++i) {
    const size_t end = data.find(kPieceEnd);
    pieces[static_cast<size_t>(i)] = std::string(data.substr(0, end));
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + kPieceEnd.size());
  }
  for (Piece named : {kCommandLine, kKeys, kParameters}) {
    std::replace(pieces[named].begin(), pieces[named].end(), '/', '_');
    std::replace(pieces[named].begin(), pieces[named].end(), '\\', '_');
  }
  return pieces;
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word && words.size() < 3;) words.push_back(word);
  return words;
}

std::set<std::string> open_descriptors() {
  std::set<std::string> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) abort();
  const int own = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && name != std::to_string(own)) {
      fds.insert(name);
    }
  }
  closedir(dir);
  return fds;
}

// The child processes of this one, running or ended and not waited for.
// Children of the fuzzer's own (its symbolizer) are there before a run and
// after it alike.
std::set<std::string> child_processes() {
  std::set<std::string> children;
  std::error_code ignored;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/self/task", ignored)) {
    std::istringstream list(
        tova::fuzzing::read_bytes(task.path().string() + "/children"));
    for (std::string pid; list >> pid;) children.insert(pid);
  }
  return children;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_dir();
  std::filesystem::create_directories(run_dir());
  std::filesystem::create_directories(spool_dir());
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(run_dir(), ignored);
    std::filesystem::remove_all(spool_dir(), ignored);
  });
  // The stand-in spooler of the tests, first on PATH.
  const std::string path =
      std::string(TOVA_SOURCE_DIR) + "/tests/printer/fake-lp:/usr/bin:/bin";
  setenv("PATH", path.c_str(), 1);
  setenv("FAKE_LP_DIR", spool_dir().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const auto pieces = cut_pieces(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  empty_folder(run_dir());
  empty_folder(spool_dir());
  for (int file = 0; file < 4; ++file) {
    if ((flags & (1 << file)) == 0) continue;
    tova::fuzzing::write_bytes(run_dir() + "/" + kFileNames[file],
                               pieces[static_cast<size_t>(kParameters + file)]);
  }

  if ((flags & 16) != 0) {
    setenv("FAKE_LP_EXIT", "1", 1);
  } else {
    unsetenv("FAKE_LP_EXIT");
  }
  const auto fds_before = open_descriptors();
  const auto children_before = child_processes();
  if (chdir(run_dir().c_str()) != 0) abort();
  {
    tova::testing::TestRun t(pieces[kKeys]);
    tova::run_tova(t.run, words_of(pieces[kCommandLine]));
  }
  if (chdir(start_dir().c_str()) != 0) abort();
  if (open_descriptors() != fds_before) abort();
  if (child_processes() != children_before) abort();
  if ((flags & 4) != 0 &&
      tova::fuzzing::read_bytes(run_dir() + "/T.DBF") != pieces[kTable]) {
    abort();
  }
  return 0;
}
