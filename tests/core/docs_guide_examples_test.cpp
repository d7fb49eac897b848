// The before/after examples of the user's guide (docs/guide.md) run through the program's own
// tools: a guide that no longer says what the program does fails here.
//
// An example is a pair of fenced blocks whose info strings name the tool:
//   ```before percent-hex        ```after percent-hex
// An example may carry settings after the tool's name ("width=30" for Insert Line breaks: the
// window's width in characters of a font where every character is one unit wide). A block's
// lines stand for the lines of the text in the view (each ends with a line break, CR LF in the
// view); the "after" block of base64-file is the content of the file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/buffer_growth.h"
#include "core/common/case_fold.h"
#include "core/tools/base64.h"
#include "core/tools/hex_decode.h"
#include "core/tools/insert_text.h"
#include "core/tools/line_breaks.h"
#include "core/tools/quote_chars.h"
#include "core/tools/xml_align.h"

#ifndef VORNA_SOURCE_DIR
#error "VORNA_SOURCE_DIR names the source tree, where docs/guide.md is read from"
#endif

namespace vorna {
namespace {

struct Block {
  std::string kind;  // "before" or "after"
  std::string tool;
  std::map<std::string, std::string> options;
  std::string text;  // the block's lines, each with its LF
  int line = 0;      // where the block starts in the guide
};

struct Example {
  Block before, after;
};

std::string ReadGuide() {
  std::ifstream file(std::string(VORNA_SOURCE_DIR) + "/docs/guide.md", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every fenced block whose info string starts with "before" or "after".
std::vector<Block> ExampleBlocks(const std::string& guide) {
  std::vector<Block> blocks;
  std::istringstream lines(guide);
  std::string line;
  int number = 0;
  Block* open = nullptr;
  bool otherFence = false;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool fence = line.compare(0, 3, "```") == 0;
    if (open) {
      if (fence) open = nullptr;
      else open->text += line + "\n";
      continue;
    }
    if (otherFence) {
      if (fence) otherFence = false;
      continue;
    }
    if (!fence) continue;
    std::istringstream info(line.substr(3));
    std::string kind;
    info >> kind;
    if (kind != "before" && kind != "after") {
      otherFence = true;
      continue;
    }
    Block block;
    block.kind = kind;
    block.line = number;
    info >> block.tool;
    for (std::string option; info >> option;) {
      size_t equals = option.find('=');
      block.options[option.substr(0, equals)] = equals == std::string::npos ? "" : option.substr(equals + 1);
    }
    blocks.push_back(block);
    open = &blocks.back();
  }
  return blocks;
}

std::string ToView(const std::string& text) {
  std::string view;
  for (char c : text) view += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return view;
}

// The view's text as the guide writes it: CR LF as a line end; any other CR is shown as "<CR>"
// so that it cannot pass unseen.
std::string FromView(const std::string& view) {
  std::string text;
  for (size_t k = 0; k < view.size(); ++k) {
    if (view[k] == '\r' && k + 1 < view.size() && view[k + 1] == '\n') continue;
    text += view[k] == '\r' ? std::string("<CR>") : std::string(1, view[k]);
  }
  return text;
}

// A font where every character is one unit wide.
size_t MeasureFixed(const char*, size_t count, int32_t limit, int32_t* extents) {
  for (size_t k = 0; k < count; ++k) {
    extents[k] = static_cast<int32_t>(k + 1);
    if (extents[k] > limit) return k;
  }
  return count;
}

// Runs the tool of an example on the text of the view; "" and a failure when the tool is unknown.
std::string RunTool(const Block& before) {
  std::string view = ToView(before.text);
  std::vector<char> text(view.begin(), view.end());
  text.resize(view.size() + 4, 0);
  const size_t length = view.size();
  const std::string& tool = before.tool;
  if (tool == "percent-hex") return FromView(std::string(text.data(), PercentDecode(text.data(), length)));
  if (tool == "script-hex") return FromView(std::string(text.data(), ScriptHexDecode(text.data(), length)));
  if (tool == "rot13") {
    Rot13Text(text.data(), length);
    return FromView(std::string(text.data(), length));
  }
  if (tool == "base64") {
    std::vector<char> out(length + 1);
    size_t n = DecodeBase64Text(text.data(), length, out.data(), WesternCaseFoldTable());
    return FromView(std::string(out.data(), n));
  }
  if (tool == "base64-file") {
    std::vector<char> out(Base64BlockCapacity(length) + 1);
    return std::string(out.data(), DecodeBase64FileBytes(text.data(), length, out.data()));
  }
  if (tool == "remove-line-breaks") return FromView(std::string(text.data(), RemoveLineBreaks(text.data(), length)));
  if (tool == "insert-line-breaks") {
    auto width = before.options.find("width");
    EXPECT_NE(width, before.options.end()) << "line " << before.line << ": insert-line-breaks needs width=";
    GrowBuffer output;
    size_t resultLength = 0;
    bool done = width != before.options.end() &&
                InsertLineBreaks(text.data(), length, std::atoi(width->second.c_str()), MeasureFixed, output,
                                 &resultLength);
    std::string result = done ? std::string(output.data, resultLength) : std::string();
    ReleaseGrowBuffer(output);
    return FromView(result);
  }
  if (tool == "quote-chars") {
    auto quote = before.options.find("quote");
    char quoteChar = quote != before.options.end() && !quote->second.empty() ? quote->second[0] : '>';
    std::vector<char> out(length + 1);
    return FromView(std::string(out.data(), RemoveQuoteChars(text.data(), length, quoteChar, out.data())));
  }
  if (tool == "align-xml") {
    auto indent = before.options.find("indent");
    int32_t indentXML = indent != before.options.end() ? std::atoi(indent->second.c_str()) : 2;
    GrowBuffer in, work;
    std::string result;
    if (EnsureGrowBuffer(in, static_cast<int32_t>(length + 1), 0)) {
      std::copy(view.begin(), view.end(), in.data);
      in.data[length] = 0;
      size_t resultLength = 0;
      if (FormatXml(in, length, work, indentXML, &resultLength) == XML_ALIGN_DONE)
        result.assign(work.data, resultLength);
    }
    ReleaseGrowBuffer(in);
    ReleaseGrowBuffer(work);
    return FromView(result);
  }
  if (tool == "insert") {
    // The block holds one insert string (its line end is not part of it); the keys typed.
    std::string setting = before.text.substr(0, before.text.find('\n'));
    std::string typed;
    for (unsigned char key : InsertKeystrokes(setting.c_str())) typed += key == 13 ? '\n' : static_cast<char>(key);
    return typed + "\n";
  }
  ADD_FAILURE() << "line " << before.line << ": no tool named \"" << tool << "\"";
  return std::string();
}

std::vector<Example> Examples() {
  std::vector<Block> blocks = ExampleBlocks(ReadGuide());
  std::vector<Example> examples;
  for (size_t k = 0; k < blocks.size(); ++k) {
    const Block& block = blocks[k];
    if (block.kind == "before" && k + 1 < blocks.size() && blocks[k + 1].kind == "after" &&
        blocks[k + 1].tool == block.tool) {
      examples.push_back({block, blocks[k + 1]});
      ++k;
    } else {
      ADD_FAILURE() << "line " << block.line << ": a \"" << block.kind << " " << block.tool
                    << "\" block without its partner";
    }
  }
  return examples;
}

TEST(GuideExamples, EveryToolHasAnExampleInTheGuide) {
  std::set<std::string> shown;
  for (const Example& example : Examples()) shown.insert(example.before.tool);
  for (const char* tool : {"percent-hex", "script-hex", "rot13", "base64", "base64-file", "insert-line-breaks",
                           "remove-line-breaks", "quote-chars", "align-xml", "insert"})
    EXPECT_TRUE(shown.count(tool)) << "the guide shows no example of " << tool;
}

TEST(GuideExamples, EachExampleIsWhatTheProgramDoes) {
  const std::vector<Example> examples = Examples();
  ASSERT_FALSE(examples.empty()) << "no examples read from docs/guide.md";
  for (const Example& example : examples)
    EXPECT_EQ(RunTool(example.before), example.after.text)
        << "docs/guide.md line " << example.before.line << " (" << example.before.tool
        << "): the guide's \"after\" differs from what the program makes of its \"before\"";
}

}  // namespace
}  // namespace vorna
