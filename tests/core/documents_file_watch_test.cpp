/*
 * Tests what happens when a watched file changes on disk, and how followed appends are converted.
 * A FileStamp holds whether the file exists, its size and its write time; QuestionForChange,
 * AskBeforeOverwrite and NextFollowStep each compare a recorded stamp with a fresh one. The follow
 * tests feed a file in pieces through ShownTail and ConvertAppendedToCrLf and require the same
 * shown text and the same Linux and NUL flags that ConvertToCrLf gives for the whole file loaded
 * at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/documents/file_watch.h"
#include "core/documents/follow_append.h"
#include "core/documents/line_endings.h"

namespace vorna {
namespace {

// A stamp of a file that exists; only size and write time vary between cases.
FileStamp Stamp(uint64_t size, uint64_t time) {
  FileStamp s;
  s.exists = true;
  s.size = size;
  s.writeTime = time;
  return s;
}
// A default FileStamp, which these cases treat as a file that does not exist.
const FileStamp GONE;

TEST(FileWatch, QuestionOnActivation) {
  struct Case {
    const char* name;
    FileStamp recorded, now;
    bool modified;
    ChangeQuestion question;
  } cases[] = {
      {"unchanged", Stamp(10, 5), Stamp(10, 5), false, ChangeQuestion::None},
      {"unchanged, modified text", Stamp(10, 5), Stamp(10, 5), true, ChangeQuestion::None},
      {"new write time", Stamp(10, 5), Stamp(10, 6), false, ChangeQuestion::Reload},
      {"new size", Stamp(10, 5), Stamp(11, 5), false, ChangeQuestion::Reload},
      {"changed, modified text", Stamp(10, 5), Stamp(12, 7), true, ChangeQuestion::ReloadLosingChanges},
      {"deleted", Stamp(10, 5), GONE, false, ChangeQuestion::NoLongerExists},
      {"deleted, modified text", Stamp(10, 5), GONE, true, ChangeQuestion::NoLongerExists},
      {"deletion already told", GONE, GONE, true, ChangeQuestion::None},
      {"back after deletion", GONE, Stamp(10, 5), true, ChangeQuestion::ReloadLosingChanges},
  };
  // A different size or write time counts as a change. Modified text only turns Reload into
  // ReloadLosingChanges. A deletion is asked about once: a recorded GONE with GONE now asks
  // nothing, and a file back after deletion counts as changed.
  for (const Case& c : cases)
    EXPECT_EQ(QuestionForChange(c.recorded, c.now, c.modified), c.question) << c.name;
}

// Saving asks when the file differs from the recorded stamp or has appeared since; a file that is
// now gone is written without a question.
TEST(FileWatch, SavingAsksOnlyOverAChangedFileThatExists) {
  EXPECT_FALSE(AskBeforeOverwrite(Stamp(3, 1), Stamp(3, 1)));
  EXPECT_TRUE(AskBeforeOverwrite(Stamp(3, 1), Stamp(3, 2)));
  EXPECT_TRUE(AskBeforeOverwrite(Stamp(3, 1), Stamp(4, 1)));
  EXPECT_TRUE(AskBeforeOverwrite(GONE, Stamp(4, 1)));
  EXPECT_FALSE(AskBeforeOverwrite(Stamp(3, 1), GONE));
}

TEST(FileWatch, FollowSteps) {
  // Growth means Append whatever the time. A smaller size, or the same size with a newer time,
  // means the file was rewritten and is reloaded whole.
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(10, 5)), FollowStep::Wait);
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(11, 6)), FollowStep::Append);
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(11, 5)), FollowStep::Append);
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(9, 6)), FollowStep::ReloadWhole);
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(0, 6)), FollowStep::ReloadWhole);
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), Stamp(10, 6)), FollowStep::ReloadWhole);  // rewritten in place
  EXPECT_EQ(NextFollowStep(GONE, Stamp(10, 6)), FollowStep::ReloadWhole);          // back again
  EXPECT_EQ(NextFollowStep(Stamp(10, 5), GONE), FollowStep::Stop);
}

// Converts a file grown in the given pieces, as following does, with heap blocks of exactly the
// documented sizes; the result must be what a load of the whole file shows.
struct Followed {
  // The converted text of all pieces in order; linux and nul go to every call, so they carry
  // across pieces as one load's flags would.
  std::string shown;
  bool linux = false;
  bool nul = false;
};

Followed FollowPieces(const std::vector<std::string>& pieces) {
  Followed f;
  ShownTail tail;
  for (const std::string& piece : pieces) {
    const size_t n = piece.size();
    std::unique_ptr<char[]> source(new char[n + 1]);
    std::memcpy(source.get(), piece.data(), n);
    // Allocated at exactly bound + 1 so that the terminator checked below fits and any write
    // beyond it shows.
    std::unique_ptr<char[]> destination(new char[CrLfConvertedBound(source.get(), n) + 1]);
    // Read before Take adds this piece: it says whether the previous piece ended in CR, which
    // decides whether a leading LF completes a CR LF or counts as a lone LF.
    bool afterCr = tail.EndsWithCr();
    tail.Take(source.get(), n);
    size_t got = ConvertAppendedToCrLf(destination.get(), source.get(), n, afterCr, &f.linux, &f.nul);
    EXPECT_EQ(destination[got], 0);
    f.shown.append(destination.get(), got);
  }
  return f;
}

Followed LoadWhole(const std::string& bytes) {
  Followed f;
  std::string source = bytes;
  std::unique_ptr<char[]> destination(new char[CrLfConvertedBound(source.data(), source.size()) + 1]);
  // ConvertToCrLf also rewrites its source (a NUL becomes a blank), so it is given a writable
  // copy.
  size_t got = ConvertToCrLf(destination.get(), &source[0], source.size(), &f.linux, &f.nul);
  f.shown.assign(destination.get(), got);
  return f;
}

TEST(FollowAppend, PiecesShowWhatALoadOfTheWholeFileShows) {
  const std::vector<std::vector<std::string>> cases = {
      {"one\r\n", "two\r\n", "three\r\n"},
      {"one\r", "\ntwo\r", "\n"},                // CR LF split across two appends, twice
      {"one\r", "\n\nthree\n"},                  // the join, then a lone LF: Linux format
      {"a\n", "b\n"},                            // lone LFs in each piece
      {"a\r", "b\r"},                            // lone CRs stay
      {"a\r", "", "\nb"},                        // an empty look changes nothing
      {"a\r", std::string("\0\nb", 3)},          // CR | NUL LF loads as CR LF
      {"x", std::string("\0y", 2)},              // a NUL becomes a blank
      {"", "\nfirst"},                           // an LF at the very start is a lone LF
      {"0123456789abcdefghij\r", "\n"},          // a tail longer than the remembered bytes
  };
  // Each case is joined into one text; the pieces and the whole must agree on text and both flags.
  for (const auto& pieces : cases) {
    std::string whole;
    for (const std::string& p : pieces) whole += p;
    Followed followed = FollowPieces(pieces);
    Followed loaded = LoadWhole(whole);
    SCOPED_TRACE(testing::PrintToString(whole));
    EXPECT_EQ(followed.shown, loaded.shown);
    EXPECT_EQ(followed.linux, loaded.linux);
    EXPECT_EQ(followed.nul, loaded.nul);
  }
}

TEST(FollowAppend, JoinNeedsTheCrDirectlyBefore) {
  bool linux = false, nul = false;
  char source[] = "\nx";
  char destination[8];
  // With afterCr false a leading LF is a lone LF: a CR is put before it, giving 3 bytes (CR, LF,
  // x), and the Linux flag is set.
  EXPECT_EQ(ConvertAppendedToCrLf(destination, source, 2, false, &linux, &nul), 3u);
  EXPECT_STREQ(destination, "\r\nx");
  EXPECT_TRUE(linux);
}

TEST(ShownTail, KeepsTheLastBytesAcrossTakes) {
  ShownTail tail;
  EXPECT_EQ(tail.count(), 0u);
  EXPECT_FALSE(tail.EndsWithCr());
  tail.Take("abc", 3);
  tail.Take("de\r", 3);
  EXPECT_EQ(tail.count(), 6u);
  EXPECT_TRUE(tail.EndsWithCr());
  // The tail keeps at most 16 bytes, oldest first; after 6 bytes it holds all of them.
  EXPECT_TRUE(tail.Matches("abcde\r"));
  EXPECT_FALSE(tail.Matches("abcdX\r"));
  tail.Take("0123456789ABCD", 14);  // 6 + 14 > 16: the oldest four go
  EXPECT_EQ(tail.count(), 16u);
  // Adding 1 to the literal drops its 'd', leaving the 16 bytes the tail keeps: e, CR, then 0 to
  // D.
  EXPECT_TRUE(tail.Matches("de\r0123456789ABCD" + 1));
  tail.Take("0123456789abcdefXYZ", 19);  // more than it holds at once
  // Of a 19-byte take only the last 16 bytes stay, and the old CR is gone.
  EXPECT_TRUE(tail.Matches("3456789abcdefXYZ"));
  EXPECT_FALSE(tail.EndsWithCr());
  tail.Clear();
  EXPECT_EQ(tail.count(), 0u);
}

}  // namespace
}  // namespace vorna
