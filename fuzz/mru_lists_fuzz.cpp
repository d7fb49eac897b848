// The system's recent lists: the list names of an "MRULists" value against its fields read one
// by one, and the entries of a list from a registry the input fills (readable, unreadable and
// empty values, a key that does not open), against the "MRUList" order read letter by letter.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/documents/system_recent_lists.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace vorna;

class InputRegistry : public MruRegistry {
 public:
  bool opens = true;
  std::map<std::string, std::string> values;  // absent: cannot be read
  int open = 0;

  bool Open(const std::string& key) override {
    FUZZ_CHECK(open == 0);
    FUZZ_CHECK(key.compare(0, std::string(MRU_REGISTRY_KEY).size(), MRU_REGISTRY_KEY) == 0);
    if (!opens) return false;
    ++open;
    return true;
  }
  bool Read(const char* valueName, std::string& value) override {
    FUZZ_CHECK(open == 1);
    auto found = values.find(valueName);
    if (found == values.end()) return false;
    value = found->second;
    return true;
  }
  void Close() override {
    FUZZ_CHECK(open == 1);
    --open;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  InputRegistry registry;
  registry.opens = input.ConsumeIntegral<uint8_t>() % 8 != 0;
  const bool hasOrder = input.ConsumeBool();
  const std::string order = input.ConsumeRandomLengthString(40);
  if (hasOrder) registry.values["MRUList"] = order;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (input.ConsumeBool()) registry.values[std::string(1, letter)] = input.ConsumeRandomLengthString(MRU_VALUE_SIZE - 1);
  }
  std::string lists = input.ConsumeRemainingBytesAsString();
  lists = lists.c_str();

  // Names: ";"-separated fields up to the first empty one, cut and counted.
  std::vector<std::string> expectedNames;
  for (size_t at = 0; at < lists.size() && expectedNames.size() < static_cast<size_t>(MRU_LIST_LIMIT);) {
    size_t end = lists.find(';', at);
    if (end == std::string::npos) end = lists.size();
    if (end == at) break;
    expectedNames.push_back(lists.substr(at, std::min(end - at, MRU_NAME_LIMIT)));
    at = end + 1;
  }
  const std::vector<std::string> names = MruListNames(lists.c_str());
  FUZZ_CHECK(names == expectedNames);

  const std::vector<std::string> entries = ReadMruEntries(names.empty() ? "Txt" : names[0], registry);
  FUZZ_CHECK(registry.open == 0);
  std::vector<std::string> expected;
  if (registry.opens && hasOrder) {
    const std::string& letters = registry.values["MRUList"];
    for (size_t k = 0; k < letters.size() && k < static_cast<size_t>(MRU_ENTRY_LIMIT); ++k) {
      // A value name ends at a zero byte.
      auto found = registry.values.find(std::string(1, letters[k]).c_str());
      if (found != registry.values.end() && !found->second.empty() && found->first != "MRUList") {
        expected.push_back(found->second);
      }
    }
  }
  FUZZ_CHECK(entries == expected);
  return 0;
}
