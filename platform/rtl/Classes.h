#pragma once
// String lists and streams of the run-time library.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TAtomicFile;

/// An ordered list of texts with the platform's line, delimited-text and file conversions.
class TStringList {
 public:
  /// Appends s; returns its index.
  int Add(const std::string& s);
  /// Inserts s before index (0..Count); throws EListError otherwise.
  void Insert(int index, const std::string& s);
  /// Removes the text at index; throws EListError when index is outside 0..Count-1.
  void Delete(int index);
  /// Removes every text.
  void Clear();
  /// Number of texts.
  int Count() const { return static_cast<int>(items_.size()); }
  /// The text at index; throws EListError when index is outside 0..Count-1.
  const std::string& Strings(int index) const;
  /// Replaces the text at index; throws EListError when index is outside 0..Count-1.
  void SetStrings(int index, const std::string& s);
  /// Strings(index).
  const std::string& operator[](int index) const { return Strings(index); }
  /// Index of the first text equal to s (ignoring ASCII letter case unless CaseSensitive); -1.
  int IndexOf(const std::string& s) const;
  /// Sorts the texts (ignoring ASCII letter case unless CaseSensitive); equal texts keep order.
  void Sort();
  /// Appends every text of other.
  void AddStrings(const TStringList& other);
  /// Swaps the texts at two indices; throws EListError for an index outside 0..Count-1.
  void Exchange(int index1, int index2);

  /// Every text followed by LF.
  std::string Text() const;
  /// Replaces the texts by the lines of text (split at CR, LF or CR LF; a final line break
  /// starts no further line).
  void SetText(const std::string& text);

  /// The texts joined by Delimiter. A text is quoted with QuoteChar (inner quote characters
  /// doubled) when it contains the delimiter, the quote character or, unless StrictDelimiter,
  /// a blank or control character. A list of one empty text gives two quote characters.
  std::string DelimitedText() const;
  /// Replaces the texts by the items of text. Items are separated by Delimiter and, unless
  /// StrictDelimiter, also by blanks (blanks around items are dropped). An item beginning with
  /// QuoteChar runs to the closing quote, a doubled quote standing for one. A delimiter at the
  /// very end adds an empty last item.
  void SetDelimitedText(const std::string& text);
  /// DelimitedText with "," and "\"" (whatever Delimiter and QuoteChar say).
  std::string CommaText() const;

  /// Reads the file with the text policy (UTF-8 when valid, else Windows-1252; CR, LF, CR LF).
  /// Throws EFOpenError or EReadError; the list is unchanged then.
  void LoadFromFile(const std::string& fileName);
  /// Writes Text as UTF-8 through an atomic write. Throws EFOpenError or EWriteError.
  void SaveToFile(const std::string& fileName) const;

  char Delimiter = ',';  ///< separates the items of DelimitedText
  char QuoteChar = '"';  ///< encloses items of DelimitedText that need it
  bool StrictDelimiter = false;  ///< when false, blanks separate items too
  bool CaseSensitive = false;  ///< whether IndexOf and Sort tell letter case apart

 private:
  void CheckIndex(int index, int count) const;
  std::vector<std::string> items_;
};

/// The platform's name for a string list taken as a parameter.
using TStrings = TStringList;

/// Replaces the texts of list by the items of text split at every delimiter: empty items stay,
/// blanks are ordinary characters, and an item beginning with quoteChar is quoted ('\0': no
/// quoting). An empty text gives no item. The list keeps delimiter and quoteChar for joining.
void SplitStrict(TStringList& list, const std::string& text, char delimiter, char quoteChar = '\0');
/// The items of text split as above into a new list.
TStringList SplitStrict(const std::string& text, char delimiter, char quoteChar = '\0');

/// Origin of a stream seek.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/// A sequence of bytes with a position. Multi-byte values are read and written little-endian.
class TStream {
 public:
  virtual ~TStream() = default;
  /// Reads up to count bytes into buffer; returns how many were read (0 at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  /// Writes count bytes; returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  /// Moves the position; returns the new position. A position before 0 throws EReadError;
  /// one past the end is allowed (a later write fills the gap with zeros).
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  /// Number of bytes in the stream.
  virtual int64_t Size() const = 0;
  /// Cuts or extends (with zeros) the stream to size bytes.
  virtual void SetSize(int64_t size) = 0;

  /// The current position in bytes from the start.
  int64_t Position() { return Seek(0, soCurrent); }
  /// Moves to position bytes from the start.
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  /// Reads exactly count bytes; throws EReadError when fewer remain.
  void ReadBuffer(void* buffer, int64_t count);
  /// Writes exactly count bytes; throws EWriteError when that fails.
  void WriteBuffer(const void* buffer, int64_t count);
  /// Reads exactly count bytes into a string; throws EReadError when fewer remain.
  std::string ReadBytes(int64_t count);
  /// Copies count bytes from source's position (all of source from its start when count is 0);
  /// returns the count copied. Throws EReadError when source holds fewer.
  int64_t CopyFrom(TStream& source, int64_t count);

  /// Reads an arithmetic value stored little-endian; throws EReadError at the end.
  template <typename T>
  T ReadValue() {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    ReadBuffer(bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  /// Writes an arithmetic value little-endian; throws EWriteError.
  template <typename T>
  void WriteValue(T value) {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    WriteBuffer(bytes, sizeof(T));
  }
};

/// A stream held in memory.
class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  void SetSize(int64_t size) override;
  /// Empties the stream.
  void Clear();
  /// The bytes held.
  const std::string& Bytes() const { return bytes_; }
  /// Replaces the contents by the file's bytes, position 0. Throws EFOpenError or EReadError.
  void LoadFromFile(const std::string& fileName);
  /// Writes the contents to the file atomically. Throws EFOpenError or EWriteError.
  void SaveToFile(const std::string& fileName) const;

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

/// How a TFileStream opens its file. Reading never locks the file: other readers and writers
/// (a logger appending to a hot file) may use it at the same time.
enum TFileMode {
  fmOpenRead,  ///< an existing file, read only
  fmCreate,  ///< a new, empty file replacing any old one when the stream is freed
  fmOpenWrite,  ///< an existing file, changed when the stream is freed
  fmOpenReadWrite,  ///< as fmOpenWrite, and readable
};

/// A stream on a file. A writing stream works on a temporary copy that replaces the file when
/// the stream is destroyed, unless it is destroyed by an exception: then the file is unchanged.
class TFileStream : public TStream {
 public:
  /// Throws EFOpenError when the file cannot be opened or created.
  TFileStream(const std::string& fileName, TFileMode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() const override;
  void SetSize(int64_t size) override;
  /// The file's path as given.
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::unique_ptr<TAtomicFile> writer_;
  int handle_ = -1;
  bool readable_ = true;
  bool writable_ = false;
  int uncaughtAtStart_ = 0;
};
