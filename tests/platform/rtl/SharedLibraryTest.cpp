#include "platform/rtl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The C library's maths: there on every machine the programs run on.
constexpr const char* kMathLibrary = "libm.so.6";

TEST(TSharedLibrary, GivesTheLibrarysOwnFunction) {
  const TSharedLibrary library(kMathLibrary);
  const auto cosine = library.Function<double (*)(double)>("cos");
  EXPECT_EQ(cosine(0.0), 1.0);
}

// What the user is told must name what is missing, so that it can be installed.
TEST(TSharedLibrary, AbsentLibraryOrFunctionIsNamed) {
  struct TCase {
    const char* Library;
    const char* Function;
    std::string Named;
  };
  const TCase cases[] = {
      {"libgyb-absent.so.1", nullptr, "cannot load libgyb-absent.so.1: "},
      {kMathLibrary, "gyb_absent_function",
       "cannot load libm.so.6: it has no function gyb_absent_function"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Named);
    try {
      const TSharedLibrary library(c.Library);
      library.Function<void (*)()>(c.Function);
      ADD_FAILURE() << "no error";
    } catch (const ESharedLibraryError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.Named, 0), 0u) << error.what();
    }
  }
}

}  // namespace
