/*
 * Checks FormatXml, which breaks XML between tags and indents the lines into growable buffers.
 * AlignWith calls it the way the command does and checks the length, the terminating zero and the
 * changed flag it reports. A randomized test holds it to LiteralFormatXml, the
 * character-by-character passes of the support header, over many token mixes and indent settings.
 * Fixed cases cover the line-break, comment, slash and 32-blank rules and the reset of
 * out-of-range indent settings.
 */
#include "core/tools/xml_align.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/core/xml_align_test_support.h"

namespace vorna {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  // Joins with CR LF and no trailing break, the form FormatXml writes between lines; {"a", "b"}
  // gives "a\r\nb".
  for (size_t k = 0; k < lines.size(); ++k) text += (k ? "\r\n" : "") + lines[k];
  return text;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Runs FormatXml the way the command does: the text in a buffer of its own length plus one,
// the work buffer small, so that both have to grow.
std::string AlignWith(const std::string& input, int32_t& indentXML) {
  GrowBuffer text, work;
  // A return of 1 is taken as success; the text buffer has exactly the input's size plus one, for
  // the terminating zero the memcpy copies along.
  EXPECT_EQ(CreateGrowBuffer(text, static_cast<int32_t>(input.size()) + 1), 1);
  EXPECT_EQ(CreateGrowBuffer(work, 16), 1);
  std::memcpy(text.data, input.c_str(), input.size() + 1);
  size_t length = 0;
  bool changed = true;
  // changed starts true so that the later check proves FormatXml sets it to false for text it
  // leaves as it was, and does not just leave it alone.
  EXPECT_EQ(FormatXml(text, input.size(), work, indentXML, &length, &changed), XML_ALIGN_DONE);
  std::string result(work.data, length);
  EXPECT_EQ(work.data[length], 0);
  EXPECT_EQ(changed, result != input) << input;
  ReleaseGrowBuffer(text);
  ReleaseGrowBuffer(work);
  return result;
}

std::string Align(const std::string& input, int32_t indent = 2) { return AlignWith(input, indent); }

std::string RandomXml(std::mt19937& random, size_t tokens) {
  static const char* const pool[] = {"<a>", "</a>", "<b/>", "<!--", "-->", "<", ">", "/", "-", "!",
                                     "x", " ", "\t", "\r\n", "\n", "<c x='1/2'>", "--", "->",
                                     "<d></d>", "text words", "<!-- c -->"};
  std::string text;
  // Draws between 0 and tokens pool entries, so empty inputs occur too. Fragments such as "<!--",
  // "--" and "->" build partial or split comment marks at random places.
  size_t n = random() % (tokens + 1);
  for (size_t k = 0; k < n; ++k) text += pool[random() % (sizeof pool / sizeof pool[0])];
  return text;
}

TEST(FormatXmlTest, MatchesCharacterByCharacterPasses) {
  std::mt19937 random(2718);
  // 0 turns the indent pass off, 20 is the largest accepted value, and 25 and -3 must both be
  // reset to 2 by both implementations.
  const int32_t indents[] = {0, 1, 2, 3, 20, 25, -3};
  for (int round = 0; round < 20000; ++round) {
    // Every hundredth round allows up to 3000 tokens, so the buffers must grow several times.
    std::string text = RandomXml(random, round % 100 == 0 ? 3000 : 30);
    int32_t indent = indents[random() % 7], expectedIndent = indent;
    std::string expected = LiteralFormatXml(text, expectedIndent);
    ASSERT_EQ(AlignWith(text, indent), expected) << text;
    // The setting passed by reference must come back the same from both, including any reset to 2.
    ASSERT_EQ(indent, expectedIndent);
  }
}

TEST(FormatXmlTest, DocumentWithDeclaration) {
  EXPECT_EQ(Align("<?xml version='1.0'?><root><a><b>text</b></a><c/><d x='1'></d></root>"),
            Lines({"<?xml version='1.0'?>", "<root>", "  <a>", "    <b>text</b>", "  </a>", "  <c/>",
                   "  <d x='1'></d>", "</root>"}));
}

TEST(FormatXmlTest, Cases) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      // The line after the first line break is never indented.
      {"<root><a><b>t</b></a></root>", Lines({"<root>", "<a>", "  <b>t</b>", "</a>", "</root>"})},
      // A slash anywhere in a line keeps the next opening tag at the same level.
      {"<r><x><a size='1/2'><b>t</b></a></x></r>",
       Lines({"<r>", "<x>", "  <a size='1/2'>", "  <b>t</b>", "</a>", "</x>", "</r>"})},
      // Comments: no break after "-->", no indentation for comment lines and lines inside.
      {"<!-- c --><b>y</b>", "<!-- c --><b>y</b>"},
      {"<r>\r\n<a>\r\n<!-- one\r\n<b>\r\n-->\r\n<c>\r\n</c>\r\n</a>\r\n</r>",
       Lines({"<r>", "<a>", "<!-- one", "<b>", "-->", "<c>", "</c>", "</a>", "</r>"})},
      // Text lines start at column 0; blanks after ">" and at line starts go.
      {"<r>\r\n  <a>\r\n\t<b>\r\n    some text\r\n  </b>\r\n</a>",
       Lines({"<r>", "<a>", "  <b>", "some text", "</b>", "</a>"})},
      {"<b> hello</b>", "<b>hello</b>"},
      {"   <a> \t <b/>", Lines({"<a>", "<b/>"})},
      {"plain words, no tags", "plain words, no tags"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Align(c.input), c.expected) << c.input;
}

TEST(FormatXmlTest, IndentSetting) {
  int32_t indent = 0;
  EXPECT_EQ(AlignWith("<r><a><b>t</b></a></r>", indent), Lines({"<r>", "<a>", "<b>t</b>", "</a>", "</r>"}));
  EXPECT_EQ(indent, 0);

  indent = 25;  // out of range: works with 2 and keeps 2
  EXPECT_EQ(AlignWith("<r><a><b>t</b></a></r>", indent), Lines({"<r>", "<a>", "  <b>t</b>", "</a>", "</r>"}));
  EXPECT_EQ(indent, 2);
  indent = -1;
  AlignWith("<r/>", indent);
  EXPECT_EQ(indent, 2);
  indent = 20;
  AlignWith("<r/>", indent);
  EXPECT_EQ(indent, 20);
}

// Traced at indent 20: <b> at 20, <c> would be at 40 so it is held at 32 and one overflow is
// counted, <d> adds nothing while overflow is set, </c> spends the overflow and stays at 32, </b>
// drops to 12, and </a> clamps to 0.
TEST(FormatXmlTest, DeepNestingStaysAt32Blanks) {
  int32_t indent = 20;
  EXPECT_EQ(AlignWith("<r><a><b><c><d></d></c></b></a></r>", indent),
            Lines({"<r>", "<a>", Blanks(20) + "<b>", Blanks(32) + "<c>", Blanks(32) + "<d></d>",
                   Blanks(32) + "</c>", Blanks(12) + "</b>", "</a>", "</r>"}));

  // Several levels beyond the limit: the closing tags come back short, the outermost at column 0.
  std::string deep = "<x><l0>", deepClose;
  for (int k = 1; k <= 19; ++k) deep += "<l" + std::to_string(k) + ">";
  deep += "<e/>";
  for (int k = 19; k >= 0; --k) deepClose += "</l" + std::to_string(k) + ">";
  // At indent 2, <lk> sits at 2k up to <l15> at 30. <l16> is capped at 32 with one overflow, and
  // deeper opening tags stay at 32. </l19> spends the overflow, then each closing tag steps back
  // by 2, so column 0 is reached at </l3>, not </l0>.
  std::string aligned = Align(deep + deepClose + "</x>");
  EXPECT_NE(aligned.find(Lines({"", Blanks(30) + "<l15>", Blanks(32) + "<l16>", Blanks(32) + "<l17>",
                                Blanks(32) + "<l18>", Blanks(32) + "<l19>", Blanks(32) + "<e/>",
                                Blanks(32) + "</l19>", Blanks(30) + "</l18>", Blanks(28) + "</l17>", ""})),
            std::string::npos);
  EXPECT_NE(aligned.find(Lines({"", Blanks(2) + "</l4>", "</l3>", "</l2>", "</l1>", "</l0>", "</x>"})),
            std::string::npos);
}

// 3000 items give text far larger than the 16-byte work buffer. The two blanks after each item's
// '>' are dropped before indenting.
TEST(FormatXmlTest, LargeDocumentGrowsBothBuffers) {
  std::string doc = "<?xml version='1.0'?><list>";
  std::vector<std::string> lines = {"<?xml version='1.0'?>", "<list>"};
  for (int k = 0; k < 3000; ++k) {
    std::string n = std::to_string(k);
    doc += "<item n='" + n + "'>  <v>x</v><w/></item>";
    lines.insert(lines.end(), {"  <item n='" + n + "'>", "    <v>x</v>", "    <w/>", "  </item>"});
  }
  doc += "</list>";
  lines.push_back("</list>");
  EXPECT_EQ(Align(doc), Lines(lines));
}

}  // namespace
}  // namespace vorna
