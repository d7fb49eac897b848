// End-to-end printing: vorna.exe prints through Wine's spooler to the default CUPS queue, a
// CUPS-PDF printer (scripts/printer.sh), and the PDF it makes in ${HOME}/PDF is read back with
// pdftotext: its pages, and each word with its box in points.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "appearance/appearance.h"
#include "printing/printing.h"
#include "resources/resource.h"
#include "settings/settings_state.h"
#include "support/unix_shell.h"
#include "support/vorna_driver.h"

using vt::TempFolder;
using vt::VornaProcess;

namespace {

constexpr DWORD PDF_TIMEOUT_MS = 60000;

struct Word {
  int page;  // from 1
  double xMin, yMin, xMax, yMax;
  std::string text;
};

struct PdfText {
  std::string name;  // the PDF's file name
  int pages = 0;
  std::vector<Word> words;

  std::vector<Word> OnPage(int page) const {
    std::vector<Word> found;
    for (const Word& w : words)
      if (w.page == page) found.push_back(w);
    return found;
  }
  // The words of a page grouped into lines (by their top, within a point), top to bottom, each
  // line's words left to right.
  std::vector<std::vector<Word>> Lines(int page) const {
    std::vector<Word> found = OnPage(page);
    std::sort(found.begin(), found.end(), [](const Word& a, const Word& b) {
      return std::fabs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    std::vector<std::vector<Word>> lines;
    for (const Word& w : found) {
      if (lines.empty() || std::fabs(lines.back()[0].yMin - w.yMin) > 1) lines.emplace_back();
      lines.back().push_back(w);
    }
    return lines;
  }
};

std::string Joined(const std::vector<Word>& line) {
  std::string text;
  for (const Word& w : line) text += (text.empty() ? "" : " ") + w.text;
  return text;
}

// ${HOME}/PDF, where cups-pdf puts the jobs of this user (HOME is the host's, a Unix path).
std::string PdfFolderUnix() {
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "/root") + "/PDF";
}
std::string PdfFolder() {
  std::string dos = "Z:" + PdfFolderUnix();
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

std::set<std::string> PdfFiles() {
  std::set<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((PdfFolder() + "\\*.pdf").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.insert(data.cFileName);
  while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

// Runs the host's pdftotext with `options` on a PDF of the folder; its output text, or empty.
// A host program started from Wine is not a Wine process that can be waited for: a shell runs
// it and moves its output into place (or leaves a mark of failure) when it is done.
std::string PdfToText(const std::string& name, const std::string& options) {
  TempFolder scratch;
  const std::string out = scratch.File("out.txt"), failed = scratch.File("failed");
  const std::string unixFolder = vt::UnixPath(scratch.path());
  const std::string script = "/usr/bin/pdftotext " + options + " '" + PdfFolderUnix() + "/" + name + "' '" +
                             unixFolder + "/part' && mv '" + unixFolder + "/part' '" + unixFolder + "/out.txt' || touch '" +
                             unixFolder + "/failed'";
  if (unixFolder.empty() || !vt::StartUnixShell("/bin/sh -c \"" + script + "\"")) return std::string();
  vt::WaitFor([&] { return vt::FileExists(out) || vt::FileExists(failed); }, 30000);
  return vt::FileExists(out) ? vt::ReadBytes(out) : std::string();
}

double Attribute(const std::string& tag, const char* name) {
  size_t at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

std::string Unescape(std::string text) {
  const struct { const char* from; char to; } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  for (const auto& e : entities)
    for (size_t at; (at = text.find(e.from)) != std::string::npos;) text.replace(at, std::strlen(e.from), 1, e.to);
  return text;
}

// Reads pdftotext -bbox's page and word elements.
PdfText ReadPdf(const std::string& name) {
  PdfText pdf;
  pdf.name = name;
  std::string html = PdfToText(name, "-bbox");
  size_t at = 0;
  while ((at = html.find('<', at)) != std::string::npos) {
    size_t close = html.find('>', at);
    if (close == std::string::npos) break;
    std::string tag = html.substr(at, close - at + 1);
    if (tag.compare(0, 6, "<page ") == 0) {
      ++pdf.pages;
    } else if (tag.compare(0, 6, "<word ") == 0) {
      size_t end = html.find("</word>", close);
      if (end == std::string::npos) break;
      pdf.words.push_back({pdf.pages, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                           Attribute(tag, "yMax"), Unescape(html.substr(close + 1, end - close - 1))});
    }
    at = close + 1;
  }
  return pdf;
}

bool Complete(const std::string& name) {
  std::string bytes = vt::ReadBytes(PdfFolder() + "\\" + name);
  return bytes.size() > 64 && bytes.find("%%EOF", bytes.size() - 64) != std::string::npos;
}

// Finds the PDF of the job whose text holds `marker` among the files that were not there
// before (`before`): once it is complete and no longer grows. Files of other jobs are left alone.
bool WaitForPdf(const std::set<std::string>& before, const std::string& marker, PdfText* found,
                DWORD timeoutMs = PDF_TIMEOUT_MS) {
  std::set<std::string> others;
  std::string candidate;
  size_t lastSize = 0;
  return vt::WaitFor([&] {
    for (const std::string& name : PdfFiles()) {
      if (before.count(name) || others.count(name) || !Complete(name)) continue;
      size_t size = vt::ReadBytes(PdfFolder() + "\\" + name).size();
      if (name != candidate || size != lastSize) {  // seen once more at the same size first
        candidate = name;
        lastSize = size;
        return false;
      }
      if (PdfToText(name, "-layout").find(marker) == std::string::npos) {
        others.insert(name);
        continue;
      }
      *found = ReadPdf(name);
      return true;
    }
    Sleep(200);
    return false;
  }, timeoutMs);
}

// A word no other job of any run holds.
std::string Marker() {
  static int count = 0;
  char text[48];
  std::snprintf(text, sizeof text, "Job%lx%lx%d", static_cast<unsigned long>(GetCurrentProcessId()),
                static_cast<unsigned long>(GetTickCount()), ++count);
  return text;
}

// The page as the program lays it out on the default printer with its built-in font, in
// points (the PDF's units), measured in this process on the same device.
struct Expected {
  vorna::PrintLayout layout;
  double scale = 0;  // points per device unit
  double indentWidth = 0;
  // Widths of the printed forms of the TAB lines' leading parts: "\t", "\t\t", "x\t", "x\ty\t".
  double blanks8 = 0, blanks16 = 0, xTo8 = 0, xyTo16 = 0;
  int firstPageLines = 0;  // lines page 1 holds: from one line below the top margin to the bottom
  bool ok = false;

  double Pt(int32_t units) const { return units * scale; }
};

Expected ExpectedLayout() {
  Expected e;
  PRINTDLGA dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgA(&dialog) || !dialog.hDC) return e;
  InitSettingsState();  // the built-in fonts, as a first run of the program has them
  InitAppearanceState();
  LOGFONTA record;
  int32_t size = 0;
  PrintFontRecord(&record, &size);
  {
    PrinterFont font(dialog.hDC, record);
    e.ok = SetUpPrinterLayout(dialog.hDC, font, size, &e.layout) == vorna::PrintSetUp::Ready;
    auto width = [&](const std::string& text) {
      return static_cast<double>(font.Measure(e.layout.fontHeight, text.data(), text.size()).width);
    };
    e.indentWidth = width(e.layout.indent);
    e.blanks8 = width(std::string(8, ' '));
    e.blanks16 = width(std::string(16, ' '));
    e.xTo8 = width("x       ");
    e.xyTo16 = width("x       y       ");
  }
  e.scale = 72.0 / GetDeviceCaps(dialog.hDC, LOGPIXELSX);
  for (double* w : {&e.indentWidth, &e.blanks8, &e.blanks16, &e.xTo8, &e.xyTo16}) *w *= e.scale;
  const vorna::PrintMargins& m = e.layout.margins;
  e.firstPageLines = (m.bottom - (m.top + e.layout.lineHeight)) / e.layout.lineHeight + 1;
  DeleteDC(dialog.hDC);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return e;
}

// vorna.exe in a folder of its own with a text in its view.
struct Program {
  explicit Program(const std::string& text) : process(folder.path(), "") {
    EXPECT_TRUE(process.WaitForMainWindow());
    process.SetText(text);
    EXPECT_TRUE(process.Sync());
  }
  // Print, and the print dialog answered with OK or Cancel; false when no dialog came.
  bool Print(int button) {
    process.Post(IDM_PRINT);
    HWND dialog = vt::WaitForDialog(process.id());
    if (!dialog) return false;
    EXPECT_EQ(vt::WindowText(dialog), "Print");
    vt::SettleDialog(dialog);
    vt::ClickButton(dialog, button);
    return vt::WaitFor([&] { return !IsWindow(dialog); }) && process.Sync(PDF_TIMEOUT_MS);
  }
  TempFolder folder;
  VornaProcess process;
};

std::string NumberedLines(const std::string& first, int count) {
  std::string text = first;
  for (int k = 2; k <= count; ++k) text += "\r\nLine" + std::to_string(k);
  return text;
}

// The words that form the page number "- n -" at the top right of a page.
bool HasPageNumber(const PdfText& pdf, int page, int number, const Expected& e) {
  for (const auto& line : pdf.Lines(page)) {
    if (Joined(line) != "- " + std::to_string(number) + " -") continue;
    EXPECT_NEAR(line.back().xMax, e.Pt(e.layout.margins.right), 2.0) << "right-aligned at the right margin";
    EXPECT_LT(line[0].yMin, e.Pt(e.layout.margins.top)) << "above the top margin";
    return true;
  }
  return false;
}

class PrintingE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    expected = ExpectedLayout();
    ASSERT_TRUE(expected.ok) << "no default printer (scripts/printer.sh sets one up)";
    before = PdfFiles();
  }
  void TearDown() override {
    for (const std::string& name : printed) DeleteFileA((PdfFolder() + "\\" + name).c_str());
  }
  PdfText Printed(const std::string& marker) {
    PdfText pdf;
    EXPECT_TRUE(WaitForPdf(before, marker, &pdf)) << "no PDF with " << marker;
    if (!pdf.name.empty()) printed.push_back(pdf.name);
    return pdf;
  }

  Expected expected;
  std::set<std::string> before;
  std::vector<std::string> printed;
};

}  // namespace

TEST_F(PrintingE2E, AShortTextWithALongLineRunsOntoASecondPageNumberedThereOnly) {
  const Expected& e = expected;
  ASSERT_GT(e.firstPageLines, 25);
  // 20 lines, then one of letters without a blank cut into pieces beyond the end of page 1.
  const std::string marker = Marker();
  std::string longLine;
  while (longLine.size() < 100u * (e.firstPageLines - 20 + 6)) longLine += "abcdefghijklmnopqrstuvwxy";
  const std::string text = NumberedLines(marker, 20) + "\r\n" + longLine;
  Program program(text);
  ASSERT_TRUE(program.Print(IDOK));
  PdfText pdf = Printed(marker);
  EXPECT_EQ(pdf.name.compare(0, 12, "Printing_..."), 0) << pdf.name << ": the job is named \"Printing ...\"";
  ASSERT_EQ(pdf.pages, 2);

  // Page 1: no number (21 lines), the marker one line below the top margin.
  auto page1 = pdf.Lines(1);
  auto page2 = pdf.Lines(2);
  ASSERT_GT(page1.size(), 22u);
  EXPECT_EQ(Joined(page1[0]), marker);
  EXPECT_EQ(Joined(page1[1]), "Line2");
  EXPECT_FALSE(HasPageNumber(pdf, 1, 1, e));
  EXPECT_TRUE(HasPageNumber(pdf, 2, 2, e));
  ASSERT_GT(page2.size(), 2u);
  const double lineStep = page1[1][0].yMin - page1[0][0].yMin;
  EXPECT_NEAR(lineStep, e.Pt(e.layout.lineHeight), 0.5);
  // Page 2 starts at the top margin (its line 0 is the number): one line higher than page 1.
  EXPECT_NEAR(page1[0][0].yMin - page2[1][0].yMin, lineStep, 0.5);
  EXPECT_EQ(static_cast<int>(page1.size()), e.firstPageLines);

  // The long line: pieces cut inside the letters, each after the first indented, the last piece
  // of page 1 continuing on page 2, and together the whole line.
  std::vector<std::vector<Word>> pieces(page1.begin() + 20, page1.end());
  pieces.insert(pieces.end(), page2.begin() + 1, page2.end());
  std::string joined;
  for (size_t k = 0; k < pieces.size(); ++k) {
    ASSERT_EQ(pieces[k].size(), 1u) << "piece " << k << " is one word: " << Joined(pieces[k]);
    const double x = pieces[k][0].xMin;
    EXPECT_NEAR(x, e.Pt(e.layout.margins.left) + (k ? e.indentWidth : 0), 1.5) << "piece " << k;
    EXPECT_LE(pieces[k][0].xMax, e.Pt(e.layout.margins.right) + 1.5) << "piece " << k;
    joined += pieces[k][0].text;
  }
  EXPECT_EQ(joined, longLine);
  EXPECT_GT(pieces[0][0].text.size(), 60u);  // about 80 characters a line
  EXPECT_LT(pieces[0][0].text.size(), 100u);
}

TEST_F(PrintingE2E, SixtyLinesNumberTheFirstPageAndATextEndingAtThePageEndPrintsNoFurtherPage) {
  const Expected& e = expected;
  ASSERT_LT(e.firstPageLines, 59) << "the test texts are meant to run past page 1";
  const std::string lines59 = Marker();
  const std::string lines60 = Marker();
  const std::string exact = Marker();
  const std::string texts[] = {
      NumberedLines(lines59, 59), NumberedLines(lines60, 60),
      // Exactly the lines of page 1, then a line break: the empty last line starts no page.
      NumberedLines(exact, e.firstPageLines) + "\r\n"};
  for (const std::string& text : texts) {
    Program program(text);
    ASSERT_TRUE(program.Print(IDOK));
  }
  for (const std::string& marker : {lines59, lines60}) {
    PdfText pdf = Printed(marker);
    ASSERT_EQ(pdf.pages, 2) << marker;
    EXPECT_EQ(HasPageNumber(pdf, 1, 1, e), marker == lines60) << "- 1 - on page 1 from 60 lines on";
    EXPECT_TRUE(HasPageNumber(pdf, 2, 2, e));
    auto page1 = pdf.Lines(1);
    ASSERT_FALSE(page1.empty());
    EXPECT_EQ(Joined(page1.back()), "Line" + std::to_string(e.firstPageLines));
    EXPECT_EQ(pdf.Lines(2).size(), 1u + (marker == lines60 ? 60 : 59) - e.firstPageLines);
  }
  PdfText pdf = Printed(exact);
  EXPECT_EQ(pdf.pages, 1);
  auto page1 = pdf.Lines(1);
  ASSERT_EQ(static_cast<int>(page1.size()), e.firstPageLines);
  EXPECT_EQ(Joined(page1.back()), "Line" + std::to_string(e.firstPageLines));
  // The first line stands one line height below the top margin (the word's box lies inside the
  // line it was printed on).
  double first = page1[0][0].yMin;
  EXPECT_GT(first, e.Pt(e.layout.margins.top + e.layout.lineHeight) - 1);
  EXPECT_LT(first, e.Pt(e.layout.margins.top + 2 * e.layout.lineHeight));
}

TEST_F(PrintingE2E, TabsPrintAsBlanksToStopsEveryEightColumns) {
  const Expected& e = expected;
  const std::string marker = Marker();
  // A line of twelve "word" + TAB runs to column 96, past the line's 80 or so characters.
  std::string words;
  for (int k = 0; k < 12; ++k) words += "word\t";
  Program program(marker + "\r\n\tone tab\r\n\t\ttwo tabs\r\nx\ty\tz\r\n" + words + "\r\nend");
  ASSERT_TRUE(program.Print(IDOK));
  PdfText pdf = Printed(marker);
  ASSERT_EQ(pdf.pages, 1);
  auto lines = pdf.Lines(1);
  ASSERT_GE(lines.size(), 4u);
  const double left = e.Pt(e.layout.margins.left);
  EXPECT_EQ(Joined(lines[1]), "one tab");
  EXPECT_NEAR(lines[1][0].xMin, left + e.blanks8, 1.5) << "one TAB: 8 blanks in";
  EXPECT_EQ(Joined(lines[2]), "two tabs");
  EXPECT_NEAR(lines[2][0].xMin, left + e.blanks16, 1.5) << "two TABs: 16 blanks in";
  ASSERT_EQ(Joined(lines[3]), "x y z");
  EXPECT_NEAR(lines[3][0].xMin, left, 1.5);
  EXPECT_NEAR(lines[3][1].xMin, left + e.xTo8, 1.5) << "y at column 8";
  EXPECT_NEAR(lines[3][2].xMin, left + e.xyTo16, 1.5) << "z at column 16";
  // The long line is cut into two pieces, neither past the right margin, the second indented.
  ASSERT_EQ(lines.size(), 7u);
  int wordCount = 0;
  for (size_t k = 4; k <= 5; ++k) {
    for (const Word& w : lines[k]) {
      EXPECT_EQ(w.text, "word");
      EXPECT_LE(w.xMax, e.Pt(e.layout.margins.right) + 1.5);
      ++wordCount;
    }
  }
  EXPECT_EQ(wordCount, 12);
  EXPECT_GE(lines[5][0].xMin, left + e.indentWidth - 1.5);
  EXPECT_EQ(Joined(lines[6]), "end");
}

TEST_F(PrintingE2E, AnEmptyTextOpensNoDialogAndCancelPrintsNothing) {
  {
    Program program("");
    program.process.Post(IDM_PRINT);
    ASSERT_TRUE(program.process.Sync());
    EXPECT_EQ(vt::FindDialog(program.process.id()), nullptr);
  }
  const std::string cancelled = Marker();
  const std::string after = Marker();
  {
    Program program(cancelled);
    ASSERT_TRUE(program.Print(IDCANCEL));
    program.process.SetText(after);
    ASSERT_TRUE(program.Print(IDOK));
  }
  // Jobs come out in order: once the later one is there, the cancelled one would be too.
  PdfText pdf = Printed(after);
  EXPECT_EQ(pdf.pages, 1);
  for (const std::string& name : PdfFiles()) {
    if (before.count(name)) continue;
    EXPECT_EQ(PdfToText(name, "-layout").find(cancelled), std::string::npos) << name;
  }
}
