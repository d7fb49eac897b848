// The path routines: the split gives back the path piece by piece, the directory and file name
// are its parts, the trailing-backslash rule, the walk up to an existing folder (existence told by
// the input), the bounded copy and the ASCII case-insensitive comparison.
#include <fuzzer/FuzzedDataProvider.h>

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/common/strings.h"
#include "core/documents/paths.h"
#include "fuzz/fuzz_check.h"

namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorna;
  FuzzedDataProvider input(data, size);
  const uint32_t existing = input.ConsumeIntegral<uint32_t>();  // which walk steps find a folder
  const size_t copySize = input.ConsumeIntegralInRange<size_t>(0, PATH_SIZE);
  const std::string other = input.ConsumeRandomLengthString(PATH_SIZE - 1);
  std::string given = input.ConsumeRemainingBytesAsString();
  given = given.c_str();  // a path ends at its first zero byte
  if (given.size() > PATH_SIZE - 1) given.resize(PATH_SIZE - 1);
  const char* path = given.c_str();

  SplitPathParts parts;
  SplitPath(path, parts);
  const std::string drive = parts.drive, directory = parts.directory, name = parts.name,
                    extension = parts.extension;
  FUZZ_CHECK(drive + directory + name + extension == given);
  FUZZ_CHECK(drive.empty() || (drive.size() == 2 && drive[1] == ':'));
  FUZZ_CHECK(directory.empty() || directory.back() == '\\' || directory.back() == '/');
  FUZZ_CHECK(name.find_first_of("\\/") == std::string::npos);
  FUZZ_CHECK(extension.empty() || (extension[0] == '.' &&
                                   extension.find_first_of("\\/.", 1) == std::string::npos));

  char buffer[PATH_SIZE];
  std::strcpy(buffer, "untouched");
  DirectoryOfPath(buffer, path);
  FUZZ_CHECK(std::string(buffer) == (given.empty() ? "untouched" : drive + directory));

  std::strcpy(buffer, path);
  FUZZ_CHECK(FileNameOfPath(buffer));
  FUZZ_CHECK(std::string(buffer) == name + extension);

  for (int mode = 0; mode < 2; ++mode) {
    std::strcpy(buffer, path);
    AdjustTrailingBackslash(buffer, mode);
    std::string expected = given;
    if (!given.empty() && mode == 1 && given.size() <= 258 && given.back() != '\\') expected += '\\';
    if (!given.empty() && mode == 0 && given.size() > 3 && given.back() == '\\') expected.pop_back();
    FUZZ_CHECK(std::string(buffer) == expected);
  }

  // The walk asks for the path and then each parent in turn (a drive root may be asked twice); it
  // only ever cuts the path.
  std::strcpy(buffer, path);
  std::vector<std::string> asked;
  WalkUpToExistingFolder(buffer, [&](const char* folder) {
    asked.push_back(folder);
    FUZZ_CHECK(asked.size() <= PATH_SIZE);
    return ((existing >> (asked.size() % 32)) & 1) != 0;
  });
  const std::string walked = buffer;
  FUZZ_CHECK(given.compare(0, walked.size(), walked) == 0);
  for (size_t k = 1; k < asked.size(); ++k) FUZZ_CHECK(asked[k].size() <= asked[k - 1].size());
  if (!asked.empty()) FUZZ_CHECK(asked.back() == walked);

  std::vector<char> copy(copySize + 1, '#');
  const bool fits = CopyBounded(copy.data(), copySize, path);
  if (copySize == 0) {
    FUZZ_CHECK(!fits && copy[0] == '#');
  } else {
    FUZZ_CHECK(fits == (given.size() < copySize));
    FUZZ_CHECK(std::string(copy.data()) == given.substr(0, copySize - 1));
    FUZZ_CHECK(copy[copySize] == '#');
  }

  FUZZ_CHECK(Sign(CompareNoCaseAscii(path, other.c_str())) == Sign(strcasecmp(path, other.c_str())));
  FUZZ_CHECK(CompareNoCaseAscii(path, path) == 0);
  return 0;
}
