/*
 * Exercises the string list and the memory and file streams by comparing whole results: lists as
 * item vectors, streams as raw bytes. The list tests go from editing and searching to the text
 * forms, then to files. Two tables drive the delimited text in both directions, and the joined
 * text is read back to show that nothing is lost. The stream tests depend on the position left by
 * the call before, so their steps can't be reordered. Where a file stream must be closed before
 * the file is read, an inner block ends its lifetime.
 */
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

TStringList ListOf(const TItems& items) {
  TStringList list;
  for (const auto& item : items) list.Add(item);
  return list;
}

// Insert takes an index equal to the count and then appends, while Strings and Delete refuse that
// same index.
TEST(TStringList, EditingAndIndexErrors) {
  TStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  EXPECT_EQ(list.Add("c"), 1);
  list.Insert(0, "a");
  list.Insert(3, "d");
  EXPECT_EQ(ItemsOf(list), (TItems{"a", "b", "c", "d"}));
  // Deleting index 1 leaves a, c, d; the next two calls make that A, c, d and then d, c, A.
  list.Delete(1);
  list.SetStrings(0, "A");
  list.Exchange(0, 2);
  EXPECT_EQ(ItemsOf(list), (TItems{"d", "c", "A"}));
  EXPECT_THROW(list.Strings(3), EListError);
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.Insert(5, "x"), EListError);
  EXPECT_THROW(list.Delete(3), EListError);
  // The list is its own source here, so the items to add must be settled before it grows: 3 become
  // 6, and the call must end.
  list.AddStrings(list);
  EXPECT_EQ(list.Count(), 6);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// IndexOf gives the first match, so "ALPHA" is found at 2 although "alpha" at 3 matches as well.
TEST(TStringList, IndexOfAndSortIgnoreCaseByDefault) {
  TStringList list = ListOf({"[Wind]", "beta", "Alpha", "alpha", "_x", "Gamma"});
  EXPECT_EQ(list.IndexOf("[WIND]"), 0);
  EXPECT_EQ(list.IndexOf("ALPHA"), 2);
  EXPECT_EQ(list.IndexOf("delta"), -1);
  list.Sort();
  // Upper-cased comparison: "[" (0x5B) and "_" (0x5F) sort after the letters.
  EXPECT_EQ(ItemsOf(list), (TItems{"Alpha", "alpha", "beta", "Gamma", "[Wind]", "_x"}));
  // Now plain byte order counts: capitals (from 0x41), then "[" and "_", then small letters (from
  // 0x61). The search follows the switch at once; the new order is checked after another Sort.
  list.CaseSensitive = true;
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  list.Sort();
  EXPECT_EQ(ItemsOf(list), (TItems{"Alpha", "Gamma", "[Wind]", "_x", "alpha", "beta"}));
}

TEST(TStringList, TextEndsEveryLineWithLineFeed) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  // CR LF, a lone CR and a lone LF each end one line, so "\n\n" yields an empty item. The last
  // line needs no line end to count, yet Text adds one, so the text read and the text written can
  // differ.
  list.SetText("a\r\nb\rc\n\nd");
  EXPECT_EQ(ItemsOf(list), (TItems{"a", "b", "c", "", "d"}));
  EXPECT_EQ(list.Text(), "a\nb\nc\n\nd\n");
}

// One text to split, with the options in force and the items expected. Strict means that blanks
// are ordinary characters; the quote character stays at its default.
struct TSplitCase {
  const char* Text;
  bool Strict;
  char Delimiter;
  TItems Items;
};
// Worked by hand from the splitting rules: quotes group, doubled quotes escape, blanks split
// outside strict mode, a delimiter at the very end adds an empty item.
const TSplitCase kSplitCases[] = {
    {"a,b,c", false, ',', {"a", "b", "c"}},
    {"\"a,b\",c", false, ',', {"a,b", "c"}},
    {"\"say \"\"hi\"\"\",x", false, ',', {"say \"hi\"", "x"}},
    {"a,,b", false, ',', {"a", "", "b"}},
    {"a,b,", false, ',', {"a", "b", ""}},
    {"a b,c", false, ',', {"a", "b", "c"}},
    {"  a ,  b  ", false, ',', {"a", "b"}},
    {"\"a b\" c", false, ',', {"a b", "c"}},
    {"\"\"", false, ',', {""}},
    {"", false, ',', {}},
    {"\"open,x", false, ',', {"open,x"}},
    {",a", false, ',', {"", "a"}},
    {"a b,c", true, ',', {"a b", "c"}},
    {" a , b ", true, ',', {" a ", " b "}},
    {"a,,b", true, ',', {"a", "", "b"}},
    {"a,b,", true, ',', {"a", "b", ""}},
    {"\"a,b\",c", true, ',', {"a,b", "c"}},
    {"12,5;54.3;\"x;y\"", true, ';', {"12,5", "54.3", "x;y"}},
    {"", true, ',', {}},
};

TEST(TStringList, DelimitedTextSplitting) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(testing::Message() << c.Text << (c.Strict ? " strict" : " loose"));
    TStringList list;
    // An item already there shows that splitting replaces the contents, also for the empty text,
    // which must leave no items at all.
    list.Add("stale");
    // Both options are set ahead of SetDelimitedText because they decide how that call splits.
    list.StrictDelimiter = c.Strict;
    list.Delimiter = c.Delimiter;
    list.SetDelimitedText(c.Text);
    EXPECT_EQ(ItemsOf(list), c.Items);
  }
}

// Items and the text they join to. The same text is then split again and must give the same items.
struct TJoinCase {
  TItems Items;
  bool Strict;
  const char* Text;
};
// A single empty item is written as a pair of quotes because an empty text reads back as no items.
// Beside other items the delimiters already show it, so it stays bare. A blank needs quotes just
// in loose mode, where it would split the item.
const TJoinCase kJoinCases[] = {
    {{"a", "b"}, false, "a,b"},
    {{"a,b", "c"}, false, "\"a,b\",c"},
    {{"say \"hi\""}, false, "\"say \"\"hi\"\"\""},
    {{"a b"}, false, "\"a b\""},
    {{"a b"}, true, "a b"},
    {{""}, false, "\"\""},
    {{"a", "", "b"}, false, "a,,b"},
    {{"a", ""}, true, "a,"},
    {{}, false, ""},
};

TEST(TStringList, DelimitedTextQuotingAndRoundTrip) {
  for (const auto& c : kJoinCases) {
    SCOPED_TRACE(c.Text);
    TStringList list = ListOf(c.Items);
    list.StrictDelimiter = c.Strict;
    EXPECT_EQ(list.DelimitedText(), c.Text);
    TStringList back;
    // The reader needs the writer's mode: strict mode writes "a b" without quotes, and a loose
    // reader would make two items of it.
    back.StrictDelimiter = c.Strict;
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(ItemsOf(back), c.Items);
  }
  TStringList semicolons = ListOf({"x;y", "z"});
  semicolons.Delimiter = ';';
  semicolons.QuoteChar = '\'';
  EXPECT_EQ(semicolons.DelimitedText(), "'x;y';z");
  // CommaText goes by the comma and not by the Delimiter set above, so the semicolon in "x;y" no
  // longer calls for quotes.
  EXPECT_EQ(semicolons.CommaText(), "x;y,z");
}

TEST(TStringList, FilesReadBothEncodingsAndWriteUtf8) {
  TTempDir dir;
  // The byte C6 followed by "r" is not valid UTF-8, which marks this file as ANSI. Its items must
  // still come out in UTF-8, equal to those of the second file.
  WriteAll(dir.File("ansi.txt"), "\xC6r\xF8\r\nline 2\r\n");
  WriteAll(dir.File("utf8.txt"), "\xC3\x86r\xC3\xB8\nline 2");
  TStringList ansi, utf8;
  ansi.LoadFromFile(dir.File("ansi.txt"));
  utf8.LoadFromFile(dir.File("utf8.txt"));
  EXPECT_EQ(ItemsOf(ansi), (TItems{"\xC3\x86r\xC3\xB8", "line 2"}));
  EXPECT_EQ(ItemsOf(utf8), ItemsOf(ansi));
  // Saving does not go back to the encoding or the CR LF line ends of the file that was loaded.
  ansi.SaveToFile(dir.File("out.txt"));
  EXPECT_EQ(ReadAll(dir.File("out.txt")), "\xC3\x86r\xC3\xB8\nline 2\n");
  TStringList empty;
  empty.SaveToFile(dir.File("empty.txt"));
  EXPECT_EQ(ReadAll(dir.File("empty.txt")), "");
  EXPECT_THROW(ansi.LoadFromFile(dir.File("missing.txt")), EFOpenError);
  EXPECT_EQ(ansi.Count(), 2);  // a failed load keeps the list
}

TEST(TStringList, SaveGoesThroughTheAtomicWrite) {
  TTempDir dir;
  WriteAll(dir.File("list.txt"), "old\n");
  // The hook throws before the finished file can take the place of the old one, so the old
  // contents must survive. It is set globally and has to be removed again, or later saves would
  // throw too.
  SetBeforeRenameHook([](const std::string&) { throw EWriteError("killed"); });
  EXPECT_THROW(ListOf({"new"}).SaveToFile(dir.File("list.txt")), EWriteError);
  SetBeforeRenameHook(nullptr);
  EXPECT_EQ(ReadAll(dir.File("list.txt")), "old\n");
}

// The values take 4, 2, 8, 4 and 1 bytes and so start at 0, 4, 6, 14 and 18, with 19 as the end.
// The seeks below land on these offsets. The expected string needs its explicit length because it
// contains zero bytes.
TEST(TMemoryStream, LittleEndianValuesAndSeeking) {
  TMemoryStream stream;
  stream.WriteValue<uint32_t>(0x01020304);
  stream.WriteValue<int16_t>(-2);
  stream.WriteValue<double>(1.0);
  stream.WriteValue<float>(-2.5f);
  stream.WriteValue<uint8_t>(0xAB);
  // Hand-encoded: IEEE 754 1.0 is 3FF0000000000000, -2.5f is C0200000.
  EXPECT_EQ(stream.Bytes(), std::string("\x04\x03\x02\x01\xFE\xFF"
                                        "\0\0\0\0\0\0\xF0\x3F"
                                        "\0\0\x20\xC0\xAB",
                                        19));
  EXPECT_EQ(stream.Size(), 19);
  EXPECT_EQ(stream.Position(), 19);
  EXPECT_EQ(stream.Seek(4, soBeginning), 4);
  EXPECT_EQ(stream.ReadValue<int16_t>(), -2);
  EXPECT_EQ(stream.ReadValue<double>(), 1.0);
  // 19 - 5 = 14 is the start of the float. Reading it moves to 18, and four back is 14 again.
  EXPECT_EQ(stream.Seek(-5, soEnd), 14);
  EXPECT_EQ(stream.ReadValue<float>(), -2.5f);
  EXPECT_EQ(stream.Seek(-4, soCurrent), 14);
  stream.SetPosition(0);
  EXPECT_EQ(stream.ReadValue<uint32_t>(), 0x01020304u);
  stream.SetPosition(18);
  EXPECT_EQ(stream.ReadValue<uint8_t>(), 0xAB);
  // ReadValue throws when it can't get the whole value, whereas Read below returns a short count,
  // down to 0 at the end.
  EXPECT_THROW(stream.ReadValue<uint8_t>(), EReadError);
  EXPECT_THROW(stream.Seek(-1, soBeginning), EReadError);
  char buffer[8];
  stream.SetPosition(17);
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
}

TEST(TMemoryStream, GapsAndSizes) {
  TMemoryStream stream;
  // Seeking past the end is allowed; the write that follows fills the gap with zero bytes.
  stream.Seek(3, soBeginning);
  stream.WriteBuffer("x", 1);
  EXPECT_EQ(stream.Bytes(), std::string("\0\0\0x", 4));
  // The position was 4, behind the new end, so it is pulled back to 2.
  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Size(), 2);
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TFileStream, WritesReplaceTheFileOnlyWhenTheStreamIsFreed) {
  TTempDir dir;
  const std::string file = dir.File("wind.mwd");
  WriteAll(file, "old");
  {
    TFileStream stream(file, fmCreate);
    stream.WriteValue<uint32_t>(7);
    EXPECT_EQ(ReadAll(file), "old");
  }
  EXPECT_EQ(ReadAll(file), std::string("\x07\0\0\0", 4));
  // Here the exception destroys the stream while unwinding. Its destructor must tell this from a
  // normal end of scope and leave the file as it was.
  try {
    TFileStream stream(file, fmCreate);
    stream.WriteValue<uint32_t>(8);
    throw EConvertError("a record could not be converted");
  } catch (const EConvertError&) {
  }
  EXPECT_EQ(ReadAll(file), std::string("\x07\0\0\0", 4));  // the failed writer changed nothing
}

TEST(TFileStream, ReadWriteKeepsTheContents) {
  TTempDir dir;
  const std::string file = dir.File("track.trd");
  WriteAll(file, "abcdef");
  {
    // Reads and writes share one position: after two bytes are read, "XY" overwrites "cd".
    TFileStream stream(file, fmOpenReadWrite);
    EXPECT_EQ(stream.Size(), 6);
    EXPECT_EQ(stream.ReadBytes(2), "ab");
    stream.WriteBuffer("XY", 2);
    stream.Seek(0, soEnd);
    stream.WriteBuffer("gh", 2);
  }
  EXPECT_EQ(ReadAll(file), "abXYefgh");
  {
    // Unlike fmCreate, this mode keeps the contents and needs an existing file. The position 0
    // lies before the new end, so SetSize leaves it alone.
    TFileStream stream(file, fmOpenWrite);
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 0);
    char c;
    EXPECT_EQ(stream.Read(&c, 1), 0);  // write only
  }
  EXPECT_EQ(ReadAll(file), "abX");
  EXPECT_THROW(TFileStream(dir.File("missing"), fmOpenWrite), EFOpenError);
  EXPECT_THROW(TFileStream(dir.File("missing"), fmOpenRead), EFOpenError);
}

TEST(TFileStream, ReadingSharesTheFileWithOthers) {
  TTempDir dir;
  const std::string file = dir.File("hot.nmea");
  WriteAll(file, "$GPGLL\n");
  std::ofstream logger(file, std::ios::app | std::ios::binary);
  TFileStream first(file, fmOpenRead);
  TFileStream second(file, fmOpenRead);
  EXPECT_EQ(first.ReadBytes(7), "$GPGLL\n");
  // The flush matters: without it the line could still sit in the logger's buffer when Size is
  // asked for.
  logger << "$GPZDA\n" << std::flush;  // another program appends while we read
  EXPECT_EQ(first.Size(), 14);
  EXPECT_EQ(first.ReadBytes(7), "$GPZDA\n");
  EXPECT_EQ(second.ReadBytes(14), "$GPGLL\n$GPZDA\n");
  EXPECT_EQ(first.Write("x", 1), 0);
  EXPECT_THROW(first.WriteBuffer("x", 1), EWriteError);
  TMemoryStream copy;
  // A count of 0 copies the whole source from its start, although first already stands at its end.
  EXPECT_EQ(copy.CopyFrom(first, 0), 14);
  EXPECT_EQ(copy.Bytes(), "$GPGLL\n$GPZDA\n");
}

}  // namespace
