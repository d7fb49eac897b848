// Whole commands in the running program under Wine: the main window hosted in this process, each
// command sent as WM_COMMAND and timed with QueryPerformanceCounter, next to its floor (the bare
// system calls it cannot avoid on the same text). Also: start-up against Wine's notepad, and the
// memory of vorna.exe and of Wine's notepad opening the largest text.
//
//   whole_program_bench.exe [--sizes=1,16] [--repeat=N] [--only=NAME] [--out=FILE] [--no-startup]
//                           [--no-memory] [--startup-runs=N]
//   whole_program_bench.exe --largest=512,448,384 [--limit=SECONDS] [--out=FILE]
//
// --largest: only the largest text shown whole (files of that many MB tried in that order until
// vorna.exe shows one whole; that one is then opened by Wine's notepad too), time and memory.
// Sizes are in MB; each measurement is taken N times and the least kept (default: 3 up to 4 MB,
// once above); --only runs the commands whose names contain NAME (any case); --startup-runs sets
// how many alternating start-ups of each program are timed (default 7).
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "view/busy.h"
#include "view/edit_view.h"
#include "support/in_process.h"
#include "support/vorna_driver.h"

namespace {

// A moment: the high-resolution clock, and the processor time used so far by the thread that
// runs the program (the machine is shared, so waiting time says less than the work done).
struct Moment {
  double wall, cpu;
};
struct Span {
  double wall, cpu;
};

HANDLE ProgramThread = nullptr;

Moment Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  FILETIME created, exited, kernel, user;
  double cpu = 0;
  if (ProgramThread && GetThreadTimes(ProgramThread, &created, &exited, &kernel, &user)) {
    auto seconds = [](const FILETIME& t) {
      return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    cpu = seconds(kernel) + seconds(user);
  }
  return {static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart), cpu};
}

Span operator-(const Moment& end, const Moment& start) { return {end.wall - start.wall, end.cpu - start.cpu}; }

// The least of several spans, field by field.
Span Least(const Span& a, const Span& b) { return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)}; }
const Span NONE = {1e9, 1e9};

// ---------------------------------------------------------------------------------------------
// The text: prose-like lines of words, some long lines (cut by Insert Line breaks), some quoted
// lines, a few escapes, and a marker word in mixed case about once in 170 bytes (Replace all).

const char* const WORDS[] = {
    "the",     "of",      "and",    "a",        "to",      "in",      "is",       "was",     "that",
    "for",     "with",    "as",     "on",       "by",      "text",    "window",   "line",    "file",
    "reader",  "editor",  "small",  "program",  "quickly", "whole",   "morning",  "letters", "between",
    "several", "numbers", "before", "answered", "evening", "station", "river",    "garden",  "winter",
    "copy",    "Paris",   "Monday", "version",  "printer", "folder",  "question", "paper",   "table"};

std::string MakeText(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  text.reserve(size + 1024);
  while (text.size() < size) {
    unsigned kind = random() % 100;
    size_t lineLength = kind < 2 ? 200 + random() % 400 : kind < 12 ? 0 : 10 + random() % 70;
    std::string line;
    if (kind >= 95) line = "> ";
    while (line.size() < lineLength) {
      if (!line.empty() && line.back() != ' ') line += ' ';
      unsigned r = random() % 1000;
      if (r < 36) {
        line += (r % 3 == 0) ? "marker" : (r % 3 == 1) ? "Marker" : "MARKER";
      } else if (r < 38) {
        line += "%41%42c";
      } else if (r < 40) {
        line += "\\u0041x";
      } else {
        line += WORDS[random() % (sizeof WORDS / sizeof WORDS[0])];
      }
    }
    text += line;
    text += "\r\n";
  }
  return text;
}

// The text with letters of code page 1252 beyond ASCII: every "garden" becomes "jard\xEDn" and
// every "Paris" "P\xE2ris", the same number of bytes in the code page.
std::string WithLetters(std::string text) {
  const struct {
    const char *from, *to;
  } words[] = {{"garden", "jard\xEDn"}, {"Paris", "P\xE2ris"}};
  for (const auto& w : words)
    for (size_t at = text.find(w.from); at != std::string::npos; at = text.find(w.from, at + 1))
      text.replace(at, std::strlen(w.to), w.to);
  return text;
}

// Code page 1252 text whose letters are all below 0x80 or at 0xA0 and above (Latin-1) in UTF-8.
std::string Latin1ToUtf8(const std::string& text) {
  std::string utf8;
  utf8.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | b >> 6);
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

std::string ToLf(const std::string& text) {
  std::string lf;
  lf.reserve(text.size());
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

size_t CountNoCase(const std::string& text, const char* word) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t count = 0, n = std::strlen(word);
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + n)) ++count;
  return count;
}

// ---------------------------------------------------------------------------------------------
// The view and its floor.

std::string ViewCopy() { return vt::ViewText(); }

// Puts the text into the view with redraw off, then paints the view once. The view is emptied
// first, as the program does: Wine's edit control takes a text into an empty view faster than in
// place of another text.
void SetShown(const std::string& text) {
  SendMessageA(EditView, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(EditView, "");
  SetWindowTextA(EditView, text.c_str());
  SendMessageA(EditView, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(EditView, nullptr, TRUE);
  UpdateWindow(EditView);
}

// Puts the text into the view (not timed) unless it is there already, not modified, with the
// caret and the view at the top.
void EnsureView(const std::string& text) {
  if (GetWindowTextLengthA(EditView) != static_cast<int>(text.size()) || ViewCopy() != text) {
    SendMessageA(EditView, WM_SETREDRAW, FALSE, 0);
    SetWindowTextA(EditView, text.c_str());
    SendMessageA(EditView, WM_SETREDRAW, TRUE, 0);
  }
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  SendMessageA(EditView, EM_SETSEL, 0, 0);
  SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
  InvalidateRect(EditView, nullptr, TRUE);
  UpdateWindow(EditView);
}

// The floor of a whole-text command, from the view holding the command's input as the command
// found it: the text taken out with the window-text call, `result` put in with redraw off, and the
// view painted once. The view then holds `result`.
Span ViewFloor(const std::string& result) {
  std::vector<char> buffer(result.size() + 4096);
  Moment start = Now();
  int length = GetWindowTextLengthA(EditView);
  if (static_cast<size_t>(length) + 1 > buffer.size()) buffer.resize(static_cast<size_t>(length) + 1);
  GetWindowTextA(EditView, buffer.data(), length + 1);
  SetShown(result);
  return Now() - start;
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Sends a menu command and waits until it and what it posted are handled and the text is shown.
Span TimeCommand(HWND main, UINT id) {
  Moment start = Now();
  SendMessageA(main, WM_COMMAND, id, 0);
  Pump();
  UpdateWindow(main);
  UpdateWindow(EditView);
  return Now() - start;
}

// Undoes the last command with the edit control's own undo (what Ctrl+Z and the context menu's
// Undo send) and waits until the view is painted.
Span TimeUndo() {
  Moment start = Now();
  SendMessageA(EditView, WM_UNDO, 0, 0);
  Pump();
  UpdateWindow(EditView);
  return Now() - start;
}

// ---------------------------------------------------------------------------------------------
// The table.

struct Row {
  std::string command, size, form;
  Span seconds, floor;
};

std::vector<Row> Rows;

int Repeat = 1;  // each measurement taken this many times, the least kept
std::string Only;  // when not empty: only the commands whose names contain it

bool Wanted(const std::string& name) {
  if (Only.empty()) return true;
  std::string a = name, b = Only;
  for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a.find(b) != std::string::npos;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void Report(const std::string& command, const std::string& size, const std::string& form, Span seconds, Span floor) {
  Rows.push_back({command, size, form, seconds, floor});
  std::printf("%-26s %6s %-6s %8.3f s floor %8.3f s x%5.2f | cpu %8.3f s floor %8.3f s x%5.2f\n", command.c_str(),
              size.c_str(), form.c_str(), seconds.wall, floor.wall, Ratio(seconds.wall, floor.wall), seconds.cpu,
              floor.cpu, Ratio(seconds.cpu, floor.cpu));
  std::fflush(stdout);
}

std::string Table() {
  std::string out =
      "| Command | Size | Form | Seconds | Floor (s) | Ratio | CPU s | CPU floor (s) | CPU ratio |\n"
      "|---|---|---|---:|---:|---:|---:|---:|---:|\n";
  char line[320];
  for (const Row& r : Rows) {
    std::snprintf(line, sizeof line, "| %s | %s | %s | %.3f | %.3f | %.2f | %.3f | %.3f | %.2f |\n", r.command.c_str(),
                  r.size.c_str(), r.form.c_str(), r.seconds.wall, r.floor.wall, Ratio(r.seconds.wall, r.floor.wall),
                  r.seconds.cpu, r.floor.cpu, Ratio(r.seconds.cpu, r.floor.cpu));
    out += line;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// File commands.

// Reads the file, puts its converted text into the view with redraw off and paints it. A file in
// UTF-8 puts `shown` instead, the text in the code page that the program shows (so that the view
// holds the document's text again): its conversion is the program's own cost.
Span OpenFloor(const std::string& path, const std::string* shown = nullptr) {
  Moment start = Now();
  std::string bytes = vt::ReadBytes(path);
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  for (size_t k = 0; k < bytes.size(); ++k) {
    char c = bytes[k];
    if (c == '\n' && (k == 0 || bytes[k - 1] != '\r')) text += '\r';
    text += c ? c : ' ';
  }
  SetShown(shown ? *shown : text);
  return Now() - start;
}

// The view's text taken out and `bytes` written to the file.
Span SaveFloor(const std::string& path, const std::string& bytes) {
  std::vector<char> buffer(bytes.size() + 4096);
  Moment start = Now();
  int length = GetWindowTextLengthA(EditView);
  if (static_cast<size_t>(length) + 1 > buffer.size()) buffer.resize(static_cast<size_t>(length) + 1);
  GetWindowTextA(EditView, buffer.data(), length + 1);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return Now() - start;
}

Span TimeDrop(HWND main, const std::string& path) {
  SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  HGLOBAL drop = vt::MakeDrop({path});
  Moment start = Now();
  SendMessageA(main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  Pump();
  UpdateWindow(main);
  UpdateWindow(EditView);
  return Now() - start;
}

// The forms a file is opened and saved in: the line ends, and the text with letters beyond ASCII
// in the code page (ANSI) and in UTF-8, the encoding the two compare.
struct FileForm {
  const char* name;
  bool letters;  // the text WithLetters
  bool linux;
  UINT encoding;
};
const FileForm FILE_FORMS[] = {
    {"CR LF", false, false, IDM_ENCODING_ANSI},
    {"LF", false, true, IDM_ENCODING_ANSI},
    {"ANSI", true, false, IDM_ENCODING_ANSI},
    {"UTF-8", true, false, IDM_ENCODING_UTF8},
};

void RunFileCommands(HWND main, const vt::TempFolder& folder, const std::string& text, const std::string& label) {
  if (!Wanted("Open") && !Wanted("Reload") && !Wanted("Save")) return;
  int number = 0;
  for (const FileForm& form : FILE_FORMS) {
    const std::string formName = form.name;
    const std::string crlf = form.letters ? WithLetters(text) : text;
    const std::string bytes = form.linux ? ToLf(crlf) : form.encoding == IDM_ENCODING_UTF8 ? Latin1ToUtf8(crlf) : crlf;
    std::string path = folder.File("open" + label + "-" + std::to_string(number++) + ".txt");
    vt::WriteBytes(path, bytes);
    Span opened = NONE, openFloor = NONE, reloaded = NONE, reloadFloor = NONE, saved = NONE, saveFloor = NONE;
    for (int round = 0; round < Repeat; ++round) {
      opened = Least(opened, TimeDrop(main, path));
      if (ViewCopy() != crlf) std::printf("  (open %s: the view does not hold the text)\n", formName.c_str());
      const std::string* shown = form.encoding == IDM_ENCODING_UTF8 ? &crlf : nullptr;
      openFloor = Least(openFloor, OpenFloor(path, shown));

      reloaded = Least(reloaded, TimeCommand(main, IDM_RELOAD));
      reloadFloor = Least(reloadFloor, OpenFloor(path, shown));
    }
    // Save in this form: the format chosen, then saved over the opened file. A save takes a
    // fraction of a second: taken at least five times.
    TimeCommand(main, form.linux ? IDM_FORMAT_LINUX : IDM_FORMAT_PC);
    TimeCommand(main, form.encoding);
    for (int round = 0; round < std::max(Repeat, 5); ++round) {
      saved = Least(saved, TimeCommand(main, IDM_SAVE));
      if (vt::ReadBytes(path) != bytes) std::printf("  (save %s: the file differs)\n", formName.c_str());
      saveFloor = Least(saveFloor, SaveFloor(folder.File("floor.txt"), bytes));
    }
    Report("Open", label, formName, opened, openFloor);
    Report("Reload", label, formName, reloaded, reloadFloor);
    Report("Save", label, formName, saved, saveFloor);
  }
}

// ---------------------------------------------------------------------------------------------
// Follow End on a growing file.

constexpr int FOLLOW_SECONDS = 20;
constexpr size_t FOLLOW_PIECE = 1024;

struct Appender {
  std::string path, piece;
  HANDLE stop;
};

// Another program writing a log: a piece at the end of the file once a second.
DWORD WINAPI AppendEverySecond(void* parameter) {
  Appender* a = static_cast<Appender*>(parameter);
  while (WaitForSingleObject(a->stop, 1000) == WAIT_TIMEOUT) {
    HANDLE file = CreateFileA(a->path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
      WriteFile(file, a->piece.data(), static_cast<DWORD>(a->piece.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  return 0;
}

// Handles one message (a look at the file may take longer than a second on a long text, so that
// the queue is never empty for long), or waits a tenth of a second for one.
void WaitAndHandleOne() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// The text grows by 1 KB a second for 20 seconds while the program follows it: the processor time
// of the program's thread over those seconds (the appends are made by another thread), beside the
// floor: the same pieces put at the end of the view with the bare selection and replace calls.
std::string RunFollow(HWND main, const vt::TempFolder& folder, const std::string& text, const std::string& label) {
  if (!Wanted("Follow End")) return std::string();
  std::string path = folder.File("follow" + label + ".log");
  vt::WriteBytes(path, text);
  TimeDrop(main, path);
  SendMessageA(main, WM_COMMAND, IDM_FOLLOWEND, 0);
  Appender appender{path, MakeText(FOLLOW_PIECE, 7).substr(0, FOLLOW_PIECE - 2) + "\r\n",
                    CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  HANDLE thread = CreateThread(nullptr, 0, AppendEverySecond, &appender, 0, nullptr);
  Moment start = Now();
  while (Now().wall - start.wall < FOLLOW_SECONDS) WaitAndHandleOne();
  SetEvent(appender.stop);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  Moment settled = Now();
  while (Now().wall - settled.wall < 1.5) WaitAndHandleOne();  // the last piece taken in (not counted)
  Span following = settled - start;
  SendMessageA(main, WM_COMMAND, IDM_FOLLOWEND, 0);
  size_t grown = vt::ReadBytes(path).size() - text.size();
  int length = GetWindowTextLengthA(EditView);
  if (static_cast<size_t>(length) != text.size() + grown)
    std::printf("  (follow: the view holds %d bytes, the file %zu)\n", length, text.size() + grown);
  Span floor = {0, 0};
  for (size_t n = 0; n < grown / appender.piece.size(); ++n) {
    Moment at = Now();
    SendMessageA(EditView, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    SendMessageA(EditView, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(appender.piece.c_str()));
    SendMessageA(EditView, EM_SCROLLCARET, 0, 0);
    UpdateWindow(EditView);
    Span one = Now() - at;
    floor.wall += one.wall;
    floor.cpu += one.cpu;
  }
  CloseHandle(appender.stop);
  Report("Follow End, 20 s at 1 KB/s", label, "CR LF", following, floor);
  char line[200];
  std::snprintf(line, sizeof line,
                "Follow End on %s growing by 1 KB a second: %.1f ms of processor time per second (%zu bytes "
                "appended in %.1f s; floor, the bare appends: %.1f ms per second)\n",
                label.c_str(), following.cpu * 1000 / following.wall, grown, following.wall,
                floor.cpu * 1000 / following.wall);
  std::printf("%s", line);
  return line;
}

// ---------------------------------------------------------------------------------------------
// Whole-text tools and Replace all.

struct Tool {
  const char* name;
  UINT id;
};

const Tool TOOLS[] = {
    {"Percent-hex", IDM_HTMLHEX},         {"Script-hex", IDM_SCRIPTHEX},
    {"ROT13", IDM_ROT13},                 {"Base64 to text", IDM_BASE64},
    {"Remove Line breaks", IDM_REMOVEBREAKS}, {"Insert Line breaks", IDM_INSERTBREAKS},
    {"Remove Email Quote Chars", IDM_REMOVEQUOTES}, {"Align XML", IDM_ALIGNXML},
};

// Each tool, then its undo: the undo's floor is one round trip of the text (the result taken out,
// the text put back).
void RunTools(HWND main, const std::string& text, const std::string& label) {
  for (const Tool& tool : TOOLS) {
    if (!Wanted(tool.name)) continue;
    Span seconds = NONE, floor = NONE, undone = NONE, undoFloor = NONE;
    for (int round = 0; round < Repeat; ++round) {
      EnsureView(text);
      seconds = Least(seconds, TimeCommand(main, tool.id));
      std::string result = ViewCopy();
      undone = Least(undone, TimeUndo());
      if (ViewCopy() != text) std::printf("  (%s: the undo did not give the text back)\n", tool.name);
      EnsureView(text);
      floor = Least(floor, ViewFloor(result));
      undoFloor = Least(undoFloor, ViewFloor(text));
    }
    Report(tool.name, label, "view", seconds, floor);
    Report(std::string(tool.name) + ", undo", label, "view", undone, undoFloor);
  }

  if (!Wanted("Replace all")) return;
  // Replace all, case ignored, from the top: timed from the press of OK in the dialog to the
  // message box that reports the count.
  Span seconds = NONE, floor = NONE, undone = NONE, undoFloor = NONE;
  std::string message;
  for (int round = 0; round < Repeat; ++round) {
    EnsureView(text);
    Moment start{0, 0}, end{0, 0};
    vt::RunScript(IDM_REPLACE, {[&](HWND dialog) {
                                  vt::SetItemText(dialog, IDC_TEXT, "marker");
                                  vt::SetItemText(dialog, IDC_REPLACETEXT, "pointer");
                                  vt::SetChecked(dialog, IDC_MATCHCASE, false);
                                  start = Now();
                                  vt::ClickButton(dialog, IDOK);
                                },
                                [&](HWND box) {
                                  end = Now();
                                  message = vt::MessageBoxText(box);
                                  vt::ClickButton(box, IDOK);
                                }});
    Pump();
    seconds = Least(seconds, end - start);
    std::string result = ViewCopy();
    undone = Least(undone, TimeUndo());
    if (ViewCopy() != text) std::printf("  (replace all: the undo did not give the text back)\n");
    EnsureView(text);
    floor = Least(floor, ViewFloor(result));
    undoFloor = Least(undoFloor, ViewFloor(text));
  }
  std::string name = "Replace all (" + std::to_string(CountNoCase(text, "marker")) + ")";
  Report(name, label, "view", seconds, floor);
  Report(name + ", undo", label, "view", undone, undoFloor);
  if (message.find("replaced") == std::string::npos) std::printf("  (replace all: no count shown)\n");
}

// ---------------------------------------------------------------------------------------------
// What a long command adds to show that it works (the wait cursor, the note in the status bar
// and both taken back), beside the floor of a whole-text command on the same text.

void RunBusyCost(const std::string& text, const std::string& label) {
  if (!Wanted("Busy")) return;
  EnsureView(text);
  const int rounds = 20;
  Moment start = Now();
  for (int round = 0; round < rounds; ++round) BusyScope busy(BusyWork::Working);
  Span busy = Now() - start;
  busy = {busy.wall / rounds, busy.cpu / rounds};
  EnsureView(text);
  Report("Busy cursor and note", label, "view", busy, ViewFloor(text));
}

// ---------------------------------------------------------------------------------------------
// Start-up and memory of separate processes.

struct Started {
  PROCESS_INFORMATION info{};
  bool ok = false;
};

Started Start(const std::string& commandLine, const std::string& folder) {
  Started s;
  STARTUPINFOA startup;
  std::memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  s.ok = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &s.info) != 0;
  return s;
}

struct Found {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindMain(HWND window, LPARAM data) {
  Found* f = reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == f->process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
    f->window = window;
    return FALSE;
  }
  return TRUE;
}

// The visible top-level window of the process.
HWND MainOf(DWORD process) {
  Found found{process, nullptr};
  EnumWindows(FindMain, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

HWND EditOf(HWND main) {
  HWND child = nullptr;
  char name[32];
  while ((child = FindWindowExA(main, child, nullptr, nullptr)) != nullptr) {
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") == 0) return child;
  }
  return nullptr;
}

void End(Started& s) {
  HWND main = MainOf(s.info.dwProcessId);
  if (main) {
    HWND edit = EditOf(main);
    if (edit) SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    PostMessageA(main, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(s.info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(s.info.hProcess, 1);
  CloseHandle(s.info.hThread);
  CloseHandle(s.info.hProcess);
}

// Seconds from the start of the process until its window shows `length` characters (or, for
// length -1, until its window is there) and it waits for input.
double TimeStart(const std::string& commandLine, const std::string& folder, long length, long lfLength) {
  double start = Now().wall;
  Started s = Start(commandLine, folder);
  if (!s.ok) return -1;
  double seconds = -1;
  while (Now().wall - start < 120) {
    HWND main = MainOf(s.info.dwProcessId);
    HWND edit = main ? EditOf(main) : nullptr;
    LRESULT shown = edit ? SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) : -1;
    if (edit && (length < 0 || shown == length || shown == lfLength) && WaitForInputIdle(s.info.hProcess, 0) == 0) {
      seconds = Now().wall - start;
      break;
    }
    Sleep(2);
  }
  End(s);
  return seconds;
}

std::string NotepadExe() {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, sizeof system);
  return std::string(system) + "\\notepad.exe";
}

struct Spread {
  double median, least, most;
};

Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {0, 0, 0};
  return {v[v.size() / 2], v.front(), v.back()};
}

// Start-up of vorna.exe and of Wine's notepad, to an empty window and to a 1 MB file shown. The
// runs alternate between the two programs, so that the load of a shared machine falls on both
// alike; one run of each, not timed, comes first (it writes vorna.ini, as a first start does).
std::string StartupReport(const vt::TempFolder& folder, int runs) {
  std::string exe = folder.File("vorna.exe");
  CopyFileA(vt::VornaExe().c_str(), exe.c_str(), FALSE);
  std::string text = MakeText(1 << 20, 3);
  std::string file = folder.File("start1mb.txt");
  std::string lf = ToLf(text);
  vt::WriteBytes(file, lf);
  std::string notepad = NotepadExe();
  struct Case {
    const char* name;
    std::string line;
    long length;
    std::vector<double> times;
  } cases[] = {
      {"vorna.exe, empty window", "\"" + exe + "\"", -1, {}},
      {"notepad.exe, empty window", "\"" + notepad + "\"", -1, {}},
      {"vorna.exe, 1 MB file shown", "\"" + exe + "\" \"" + file + "\"", static_cast<long>(text.size()), {}},
      {"notepad.exe, 1 MB file shown", "\"" + notepad + "\" \"" + file + "\"", static_cast<long>(text.size()), {}},
  };
  for (int run = -1; run < runs; ++run) {
    for (Case& c : cases) {
      double seconds = TimeStart(c.line, folder.path(), c.length, static_cast<long>(lf.size()));
      if (run >= 0 && seconds >= 0) c.times.push_back(seconds);
    }
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "| Start-up (%d alternating runs) | Median (s) | Least (s) | Most (s) | Median against notepad |\n"
                "|---|---:|---:|---:|---:|\n",
                runs);
  std::string out = line;
  for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
    Spread spread = SpreadOf(cases[k].times);
    char against[32] = "";
    if (k % 2 == 0) std::snprintf(against, sizeof against, "x%.2f", Ratio(spread.median, SpreadOf(cases[k + 1].times).median));
    std::snprintf(line, sizeof line, "| %s | %.3f | %.3f | %.3f | %s |\n", cases[k].name, spread.median, spread.least,
                  spread.most, against);
    std::printf("%s", line);
    out += line;
  }
  return out;
}

std::string Megabytes(SIZE_T bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// One row of the memory table: the process's counters now.
std::string MemoryRow(HANDLE process, const std::string& name) {
  Sleep(500);
  PROCESS_MEMORY_COUNTERS counters;
  std::memset(&counters, 0, sizeof counters);
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  char row[256];
  std::snprintf(row, sizeof row, "| %s | %s | %s | %s | %s |\n", name.c_str(), Megabytes(counters.PagefileUsage).c_str(),
                Megabytes(counters.PeakPagefileUsage).c_str(), Megabytes(counters.WorkingSetSize).c_str(),
                Megabytes(counters.PeakWorkingSetSize).c_str());
  std::printf("%s", row);
  return row;
}

// vorna.exe and Wine's notepad, each started empty, then on the file: their memory once the text
// is shown; for vorna.exe also after ROT13 of the whole text, and after the edit control's undo of it.
std::string MemoryReport(const vt::TempFolder& folder, const std::string& file, long length, long lfLength,
                         const std::string& label) {
  std::string exe = folder.File("vorna.exe");
  CopyFileA(vt::VornaExe().c_str(), exe.c_str(), FALSE);
  const std::string programs[][2] = {{"vorna.exe", exe}, {"notepad.exe", NotepadExe()}};
  std::string out =
      "| Program | Private now (MB) | Private peak (MB) | Working set now (MB) | Working set peak (MB) |\n"
      "|---|---:|---:|---:|---:|\n";
  for (const auto& program : programs) {
    const bool vorna = program[0] == "vorna.exe";
    for (int withFile = 0; withFile < 2; ++withFile) {
      std::string line = "\"" + program[1] + "\"";
      if (withFile) line += " \"" + file + "\"";
      Started s = Start(line, folder.path());
      double start = Now().wall;
      HWND main = nullptr, edit = nullptr;
      while (Now().wall - start < 300) {
        main = MainOf(s.info.dwProcessId);
        edit = main ? EditOf(main) : nullptr;
        LRESULT shown = edit ? SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) : -1;
        if (edit && (!withFile || shown == length || shown == lfLength) && WaitForInputIdle(s.info.hProcess, 0) == 0)
          break;
        Sleep(20);
      }
      const std::string name = program[0] + ", " + (withFile ? label + " file shown" : std::string("empty window"));
      out += MemoryRow(s.info.hProcess, name);
      if (vorna && withFile && edit) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(main, WM_COMMAND, IDM_ROT13, 0, SMTO_NORMAL, 300000, &answer);
        out += MemoryRow(s.info.hProcess, program[0] + ", " + label + " file, after ROT13");
        SendMessageTimeoutA(edit, WM_UNDO, 0, 0, SMTO_NORMAL, 300000, &answer);
        out += MemoryRow(s.info.hProcess, program[0] + ", " + label + " file, after ROT13 and its undo");
      }
      End(s);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The largest text a program shows whole: files of prose-like lines tried in the order given
// (largest first, so that only the answer costs a whole open), each opened by vorna.exe; the
// first it shows whole is then opened by Wine's notepad as well.

// A file of `megabytes` MB of CR LF prose-like lines, written in 16 MB pieces.
void WriteLargeText(const std::string& path, int megabytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  size_t left = static_cast<size_t>(megabytes) << 20;
  for (unsigned seed = 1; left > 0; ++seed) {
    std::string piece = MakeText(std::min<size_t>(left, 16u << 20), seed);
    if (piece.size() > left) {
      piece.resize(left);
      if (left >= 2) piece.replace(left - 2, 2, "\r\n");  // the last line ends as the others do
    }
    DWORD written = 0;
    WriteFile(file, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
    left -= piece.size();
  }
  CloseHandle(file);
}

struct OpenOutcome {
  std::string result;
  double seconds = -1;
  SIZE_T privateNow = 0, privatePeak = 0;
};

// Starts the program on the file and waits until its edit control holds `length` characters
// (shown whole), a dialog or message box of it appears, it ends, or `limit` seconds pass.
OpenOutcome TimeLargeOpen(const std::string& commandLine, const std::string& folder, long length, double limit) {
  OpenOutcome o;
  double start = Now().wall;
  Started s = Start(commandLine, folder);
  if (!s.ok) {
    o.result = "not started";
    return o;
  }
  o.result = "time ran out";
  while (Now().wall - start < limit) {
    if (WaitForSingleObject(s.info.hProcess, 0) == WAIT_OBJECT_0) {
      o.result = "ended";
      break;
    }
    if (vt::FindDialog(s.info.dwProcessId)) {
      std::string text = vt::MessageBoxText(vt::FindDialog(s.info.dwProcessId));
      text = text.substr(0, text.find_first_of("\r\n"));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      o.result = "not whole: \"" + text + "\"";
      break;
    }
    HWND main = MainOf(s.info.dwProcessId);
    HWND edit = main ? EditOf(main) : nullptr;
    DWORD_PTR shown = 0;
    if (edit && SendMessageTimeoutA(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &shown) &&
        static_cast<long>(shown) == length) {
      o.result = "whole";
      break;
    }
    Sleep(200);
  }
  o.seconds = Now().wall - start;
  PROCESS_MEMORY_COUNTERS counters;
  std::memset(&counters, 0, sizeof counters);
  GetProcessMemoryInfo(s.info.hProcess, &counters, sizeof counters);
  o.privateNow = counters.PagefileUsage;
  o.privatePeak = counters.PeakPagefileUsage;
  HWND box = vt::FindDialog(s.info.dwProcessId);
  if (box) vt::ClickButton(box, IDOK);
  End(s);
  return o;
}

std::string LargestReport(const vt::TempFolder& folder, const std::vector<int>& sizes, double limit) {
  std::string exe = folder.File("vorna.exe");
  CopyFileA(vt::VornaExe().c_str(), exe.c_str(), FALSE);
  char system[MAX_PATH];
  GetSystemDirectoryA(system, sizeof system);
  std::string notepad = std::string(system) + "\\notepad.exe";
  std::string out = "| Program | File (MB) | Result | Seconds | Private now (MB) | Private peak (MB) |\n"
                    "|---|---:|---|---:|---:|---:|\n";
  std::string file = folder.File("large.txt");
  for (int mb : sizes) {
    WriteLargeText(file, mb);
    long length = static_cast<long>(mb) << 20;
    bool whole = false;
    for (int program = 0; program < 2; ++program) {
      if (program == 1 && !whole) break;
      std::string line = "\"" + (program ? notepad : exe) + "\" \"" + file + "\"";
      OpenOutcome o = TimeLargeOpen(line, folder.path(), length, limit);
      if (program == 0) whole = o.result == "whole";
      char row[320];
      std::snprintf(row, sizeof row, "| %s | %d | %s | %.1f | %s | %s |\n", program ? "notepad.exe" : "vorna.exe", mb,
                    o.result.c_str(), o.seconds, Megabytes(o.privateNow).c_str(), Megabytes(o.privatePeak).c_str());
      std::printf("%s", row);
      std::fflush(stdout);
      out += row;
    }
    if (whole) break;
  }
  DeleteFileA(file.c_str());
  return out;
}

// The sizes of a list such as "1,16".
std::vector<int> SizeList(const char* list) {
  std::vector<int> sizes;
  for (const char* p = list; *p;) {
    sizes.push_back(std::atoi(p));
    while (*p && *p != ',') ++p;
    if (*p) ++p;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {1, 16};
  std::string out = "whole_program_bench.md";
  bool startup = true, memory = true;
  int repeat = 0, startupRuns = 7;
  std::vector<int> largestSizes;  // --largest=: only the largest-text report
  double limit = 1800;            // --limit=: seconds allowed for one open of a large text
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--sizes=", 0) == 0) {
      sizes = SizeList(arg.c_str() + 8);
    } else if (arg.rfind("--repeat=", 0) == 0) {
      repeat = std::atoi(arg.c_str() + 9);
    } else if (arg.rfind("--only=", 0) == 0) {
      Only = arg.substr(7);
    } else if (arg.rfind("--out=", 0) == 0) {
      out = arg.substr(6);
    } else if (arg.rfind("--startup-runs=", 0) == 0) {
      startupRuns = std::max(1, std::atoi(arg.c_str() + 15));
    } else if (arg == "--no-startup") {
      startup = false;
    } else if (arg == "--no-memory") {
      memory = false;
    } else if (arg.rfind("--largest=", 0) == 0) {
      largestSizes = SizeList(arg.c_str() + 10);
    } else if (arg.rfind("--limit=", 0) == 0) {
      limit = std::atof(arg.c_str() + 8);
    } else {
      std::fprintf(stderr, "usage: %s [--sizes=1,16] [--repeat=N] [--only=NAME] [--out=FILE] [--startup-runs=N] [--no-startup] [--no-memory] [--largest=MB,...] [--limit=S]\n",
                   argv[0]);
      return 2;
    }
  }

  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &ProgramThread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  std::string report;
  vt::TempFolder files;
  if (!largestSizes.empty()) {
    report = LargestReport(files, largestSizes, limit);
    sizes.clear();
    startup = memory = false;
  }
  std::string largest, largestLabel;
  long largestLength = 0, largestLfLength = 0;
  std::string followReport;
  {
    vt::InProcessVorna app;
    HWND main = app.main();
    ShowWindow(main, SW_SHOWNORMAL);
    RECT client;
    GetClientRect(EditView, &client);
    std::printf("edit view %ld x %ld pixels\n", client.right, client.bottom);
    for (int mb : sizes) {
      std::string text = MakeText(static_cast<size_t>(mb) << 20, 1);
      std::string label = std::to_string(mb) + " MB";
      Repeat = repeat > 0 ? repeat : mb <= 4 ? 3 : 1;
      size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
      std::printf("%s: %zu bytes, %zu lines\n", label.c_str(), text.size(), lines);
      RunFileCommands(main, files, text, label);
      RunTools(main, text, label);
      RunBusyCost(text, label);
      followReport += RunFollow(main, files, text, label);
      if (static_cast<long>(text.size()) > largestLength) {
        largest = files.File("memory.txt");
        std::string lf = ToLf(text);
        vt::WriteBytes(largest, lf);
        largestLfLength = static_cast<long>(lf.size());
        largestLength = static_cast<long>(text.size());
        largestLabel = label;
      }
    }
    SendMessageA(EditView, EM_SETMODIFY, FALSE, 0);
  }
  if (!sizes.empty()) report += Table();
  if (!followReport.empty()) report += "\n" + followReport;
  if (startup) report += "\n" + StartupReport(files, startupRuns);
  if (memory && largestLength) report += "\n" + MemoryReport(files, largest, largestLength, largestLfLength, largestLabel);

  FILE* file = std::fopen(out.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::fwrite(report.data(), 1, report.size(), file);
  std::fclose(file);
  std::printf("\n%s\nwritten to %s\n", report.c_str(), out.c_str());
  return 0;
}
