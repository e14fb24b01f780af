#pragma once
// A documents folder of its own for a test: the data folder tree grows there, not in the home
// folder of whoever runs the tests.
#include <string>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"

namespace datatest {

/// HOME and the documents folder point into a temporary folder while this object lives.
struct TTestDocuments {
  testsupport::TTempDir Home;
  testsupport::TScopedEnv HomeEnv{"HOME", Home.Path().string()};
  testsupport::TScopedEnv DocumentsEnv{"XDG_DOCUMENTS_DIR", Home.File("Documents")};
  /// The data root: documents folder + "Gybeline/".
  std::string Root() const { return Home.File("Documents") + "/Gybeline/"; }
};

/// While this object lives, every atomic write of a file whose path ends in the given text dies
/// before its rename (EWriteError), as a writer killed midway would. One at a time.
class TFailingWrites {
 public:
  explicit TFailingWrites(std::string pathEnd) {
    FailingPathEnd() = std::move(pathEnd);
    SetBeforeRenameHook(&Fail);
  }
  ~TFailingWrites() { SetBeforeRenameHook(nullptr); }
  TFailingWrites(const TFailingWrites&) = delete;
  TFailingWrites& operator=(const TFailingWrites&) = delete;

 private:
  static std::string& FailingPathEnd() {
    static std::string pathEnd;
    return pathEnd;
  }
  static void Fail(const std::string& target) {
    if (target.ends_with(FailingPathEnd())) throw EWriteError("injected failure writing " + target);
  }
};

}  // namespace datatest
