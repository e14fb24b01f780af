#pragma once
// The run-time library's exception types. Every platform error is an `Exception`, so callers
// can catch the family or one kind.
#include <stdexcept>
#include <string>

/// Base of every error the run-time library and the programs raise; `Message` is the text shown.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

/// A text that is not a valid number, date or time.
class EConvertError : public Exception {
  using Exception::Exception;
};
/// A value outside its allowed range (an index, a date part, a size).
class ERangeError : public Exception {
  using Exception::Exception;
};
/// An argument outside the range an operation accepts.
class EArgumentOutOfRangeException : public Exception {
  using Exception::Exception;
};
/// An argument an operation cannot use.
class EArgumentException : public Exception {
  using Exception::Exception;
};
/// A control or object is not of the class a cast asked for.
class EInvalidCast : public Exception {
  using Exception::Exception;
};
/// A list index outside 0..Count-1.
class EListError : public Exception {
  using Exception::Exception;
};
/// A file or stream operation that failed.
class EInOutError : public Exception {
  using Exception::Exception;
};
/// A file that could not be created or opened.
class EFOpenError : public EInOutError {
  using EInOutError::EInOutError;
};
/// A read or write past what a stream holds.
class EReadError : public EInOutError {
  using EInOutError::EInOutError;
};
/// A failed write to a stream or file.
class EWriteError : public EInOutError {
  using EInOutError::EInOutError;
};
