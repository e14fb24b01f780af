/*
 * Keeps lists of texts that convert to and from lines, delimited text and files, and gives byte
 * streams over memory or a file. Delimited conversions are steered by the list's public delimiter,
 * quote and strictness fields, so these must be set before the call. The stream base builds
 * exact-count reads, writes and copies on the virtual Read and Write and turns a short count into
 * an exception. A writing file stream goes through a TAtomicFile that is committed in the
 * destructor, so the stream's lifetime decides when the target file changes.
 */
#include "platform/rtl/Classes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ListIndex.h"

// ---- TStringList ---------------------------------------------------------------------------

void TStringList::CheckIndex(int index, int count) const {
  // count is an exclusive upper bound chosen by the caller, since Insert accepts one index more
  // than the other methods.
  if (index < 0 || index >= count) {
    ThrowListIndexError(index);
  }
}

int TStringList::Add(const std::string& s) {
  items_.push_back(s);
  return Count() - 1;
}

void TStringList::Insert(int index, const std::string& s) {
  // With three texts, index 3 passes and appends, while index 4 throws.
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, s);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
}

void TStringList::Clear() { items_.clear(); }

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[index];
}

void TStringList::SetStrings(int index, const std::string& s) {
  CheckIndex(index, Count());
  items_[index] = s;
}

// Scans from the front and never relies on Sort having run; among duplicates the lowest index
// wins.
int TStringList::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i) {
    if (CaseSensitive ? items_[i] == s : SameText(items_[i], s)) return i;
  }
  return -1;
}

void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const std::string& a, const std::string& b) {
                     // Must be strictly less than 0: an ordering that called equal texts "less"
                     // would break what std::stable_sort requires.
                     return (CaseSensitive ? CompareStr(a, b) : CompareText(a, b)) < 0;
                   });
}

void TStringList::AddStrings(const TStringList& other) {
  // A copy first: other may be this list.
  const std::vector<std::string> added = other.items_;
  items_.insert(items_.end(), added.begin(), added.end());
}

void TStringList::Exchange(int index1, int index2) {
  // Both indices are checked before the swap, so a bad one leaves the list as it was.
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  std::swap(items_[index1], items_[index2]);
}

// The last text gets its LF too, which lets SetText restore a trailing empty text: "a" and ""
// become "a\n\n". A text that itself contains a line break comes back as several.
std::string TStringList::Text() const {
  std::string text;
  for (const std::string& item : items_) text += item + '\n';
  return text;
}

void TStringList::SetText(const std::string& text) { items_ = SplitLines(text); }

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and pass for
// a control character, but as unsigned it is 195.
static bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

static std::string Quoted(const std::string& s, char quote) {
  std::string out(1, quote);
  for (const char c : s) {
    // Doubling lets ReadQuoted tell an inner quote from the closing one: a"b is written as "a""b".
    if (c == quote) out += quote;
    out += c;
  }
  return out + quote;
}

std::string TStringList::DelimitedText() const {
  // Without the quotes, a list of one empty text would give the same empty result as a list with
  // no texts.
  if (Count() == 1 && items_[0].empty()) return std::string(2, QuoteChar);
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    const std::string& item = items_[i];
    const bool needsQuotes = std::any_of(item.begin(), item.end(), [this](char c) {
      return c == Delimiter || c == QuoteChar || (!StrictDelimiter && IsBlankOrControl(c));
    });
    if (i > 0) text += Delimiter;
    text += needsQuotes ? Quoted(item, QuoteChar) : item;
  }
  return text;
}

// Reads a quoted item starting at text[at] (the opening quote); a doubled quote stands for one.
// An unclosed item runs to the end.
static std::string ReadQuoted(const std::string& text, size_t& at, char quote) {
  std::string item;
  ++at;
  while (at < text.size()) {
    if (text[at] != quote) {
      item += text[at++];
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == quote) {
      item += quote;
      at += 2;
      continue;
    }
    ++at;
    break;
  }
  return item;
}

// Each round reads one item, then steps over at most one delimiter. In strict mode "a,,b" gives
// "a", then an empty item because the next round starts on the second comma, then "b".
void TStringList::SetDelimitedText(const std::string& text) {
  items_.clear();
  // Blanks count as separators only outside strict mode; NUL-free text has nothing below 1.
  auto skipBlanks = [&](size_t& at) {
    while (!StrictDelimiter && at < text.size() && IsBlankOrControl(text[at])) ++at;
  };
  size_t at = 0;
  skipBlanks(at);
  while (at < text.size()) {
    if (text[at] == QuoteChar) {
      items_.push_back(ReadQuoted(text, at, QuoteChar));
    } else {
      const size_t start = at;
      // Can stop at once when the item starts on a delimiter; the empty item is still added, and
      // the delimiter is consumed further down, so the loop moves on.
      while (at < text.size() && text[at] != Delimiter &&
             (StrictDelimiter || !IsBlankOrControl(text[at]))) {
        ++at;
      }
      items_.push_back(text.substr(start, at - start));
    }
    skipBlanks(at);
    // Outside strict mode blanks alone may have separated the items, as in "a b"; then there is no
    // delimiter to step over and the next item starts here.
    if (at >= text.size() || text[at] != Delimiter) continue;
    // The loop ends after this delimiter, so the empty item behind it has to be added now: "a,"
    // gives "a" and "".
    if (at + 1 == text.size()) items_.emplace_back();
    ++at;
    skipBlanks(at);
  }
}

void SplitStrict(TStringList& list, const std::string& text, char delimiter, char quoteChar) {
  // The settings go in before the parsing, which reads them, and they stay on the list afterwards.
  list.Delimiter = delimiter;
  list.QuoteChar = quoteChar;
  list.StrictDelimiter = true;
  if (text.empty()) {
    list.Clear();
    return;
  }
  list.SetDelimitedText(text);
}

TStringList SplitStrict(const std::string& text, char delimiter, char quoteChar) {
  TStringList list;
  SplitStrict(list, text, delimiter, quoteChar);
  return list;
}

std::string TStringList::CommaText() const {
  // Works on a copy so that the list's own separators stay untouched. StrictDelimiter is copied
  // along, so it still decides whether blanks cause quoting.
  TStringList copy = *this;
  copy.Delimiter = ',';
  copy.QuoteChar = '"';
  return copy.DelimitedText();
}

void TStringList::LoadFromFile(const std::string& fileName) {
  // Loading and decoding finish before the texts are replaced, so an exception from either leaves
  // the old ones.
  SetText(DecodeText(LoadBytes(fileName)));
}

void TStringList::SaveToFile(const std::string& fileName) const { SaveBytes(fileName, Text()); }

// ---- TStream -------------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count <= 0) return;
  // Read is called once and a short count is taken as failure, so an override must go on until
  // count bytes are read or none are left. The bytes before the failure have already been
  // consumed.
  if (Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count <= 0) return;
  if (Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::string TStream::ReadBytes(int64_t count) {
  // A negative count gives an empty string, and ReadBuffer then does nothing.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
  ReadBuffer(bytes.data(), count);
  return bytes;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  char buffer[65536];
  int64_t left = count;
  while (left > 0) {
    // 150000 bytes go over as 65536, 65536 and 18928. Chunks written before a failure stay in the
    // target.
    const int64_t chunk = std::min<int64_t>(left, sizeof buffer);
    source.ReadBuffer(buffer, chunk);
    WriteBuffer(buffer, chunk);
    left -= chunk;
  }
  return count;
}

// Gives the absolute position or throws before the caller has moved: offset -4 from the end of 10
// bytes gives 6, and -11 throws.
static int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size) {
  int64_t target = offset;
  switch (origin) {
    case soBeginning:
      break;
    case soCurrent:
      target += position;
      break;
    case soEnd:
      target += size;
      break;
  }
  if (target < 0) throw EReadError("Stream seek before the start (" + std::to_string(target) + ")");
  return target;
}

// ---- TMemoryStream -------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // After a seek past the end the difference is negative; raising it to 0 makes the read return 0
  // bytes.
  const int64_t available = std::max<int64_t>(0, Size() - position_);
  const int64_t n = std::clamp<int64_t>(count, 0, available);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Also fills the gap left by a seek past the end: with 5 bytes and position 8, writing 2 bytes
  // grows the stream to 10 and zeroes bytes 5 to 7.
  if (position_ + count > Size()) bytes_.resize(static_cast<size_t>(position_ + count), '\0');
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  position_ = SeekTarget(offset, origin, position_, Size());
  return position_;
}

void TMemoryStream::SetSize(int64_t size) {
  bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
  position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  bytes_ = LoadBytes(fileName);
  position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const { SaveBytes(fileName, bytes_); }

// ---- TFileStream ---------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : fileName_(fileName), uncaughtAtStart_(std::uncaught_exceptions()) {
  switch (mode) {
    case fmOpenRead:
      handle_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
      if (handle_ < 0) {
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
      }
      // Leaves writer_ null, which tells the destructor that this stream owns handle_ and must
      // close it.
      return;
    case fmCreate:
      writer_ = std::make_unique<TAtomicFile>(fileName);
      break;
    case fmOpenWrite:
    case fmOpenReadWrite:
      if (!FileExists(fileName)) {
        throw EFOpenError("Cannot open file \"" + fileName + "\". No such file");
      }
      writer_ = std::make_unique<TAtomicFile>(fileName, true);
      // readable_ starts out true, so fmOpenWrite turns reading off here, while fmCreate leaves it
      // on.
      readable_ = mode == fmOpenReadWrite;
      break;
  }
  // The descriptor is borrowed from writer_, so this class must not close it.
  handle_ = writer_->Handle();
  writable_ = true;
}

// Compares the number of exceptions in flight with the number at construction, so a stream both
// created and destroyed during another unwinding still commits.
TFileStream::~TFileStream() {
  if (!writer_) {
    ::close(handle_);
    return;
  }
  // Freed while an exception unwinds: the writing did not finish, so the old file stays.
  if (std::uncaught_exceptions() > uncaughtAtStart_) return;
  try {
    writer_->Commit();
  } catch (const Exception&) {
    // A destructor cannot report; the write errors that matter were raised by Write already.
  }
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (!readable_ || count <= 0) return 0;
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle_, static_cast<char*>(buffer) + done, count - done);
    // A signal may interrupt the call before any byte is moved; that is no error, so the call is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (!writable_ || count <= 0) return 0;
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // An error ends the loop with the count so far, which WriteBuffer turns into EWriteError; a
    // direct caller has to compare the counts.
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t position = ::lseek(handle_, 0, SEEK_CUR);
  const int64_t target = SeekTarget(offset, origin, position, Size());
  return ::lseek(handle_, target, SEEK_SET);
}

int64_t TFileStream::Size() const {
  struct stat info {};
  return ::fstat(handle_, &info) == 0 ? info.st_size : 0;
}

void TFileStream::SetSize(int64_t size) {
  if (!writable_ || ::ftruncate(handle_, std::max<int64_t>(size, 0)) != 0) {
    throw EWriteError("Cannot resize file \"" + fileName_ + "\"");
  }
  // ftruncate does not move the file position: after cutting 100 bytes to 40 with the position at
  // 70, this brings it back to 40.
  if (Position() > Size()) Seek(0, soEnd);
}
