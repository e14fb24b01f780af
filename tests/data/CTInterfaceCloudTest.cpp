/*
 * Builds a block of cloud settings and checks what it holds: four constructor arguments reach
 * their fields, while the tokens start empty and are assigned later. Credentials are compared
 * through Reveal(), since the compile-time checks rule out implicit conversion to text.
 */
#include "data/CTInterfaceCloud.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>

#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// A credential never turns into text by itself, so no message or debug line can take it.
static_assert(!std::is_convertible_v<TSecretText, std::string>);
static_assert(!std::is_convertible_v<TSecretText, std::string_view>);
static_assert(!std::is_convertible_v<TSecretText, const char*>);

// Holds only if a value can be written to a std::ostream, so a usable operator<< for the secret
// type would break the build.
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
  out << value;
};
static_assert(!Streamable<TSecretText>);

TEST(CTInterfaceCloud, CreateStoresItsFourArguments) {
  const TInterfaceCloud block(1, "app-key", "app-secret", "clouduser.ini");
  EXPECT_EQ(block.Server, 1);
  EXPECT_EQ(block.Key.Reveal(), "app-key");
  EXPECT_EQ(block.Secret.Reveal(), "app-secret");
  EXPECT_EQ(block.IniFile, "clouduser.ini");
  EXPECT_TRUE(block.AccessToken.IsEmpty());
  EXPECT_TRUE(block.AuthToken.IsEmpty());
}

TEST(CTInterfaceCloud, TokensAreSetAndReadExplicitly) {
  TInterfaceCloud block(0, "", "", "cloudmain.ini");
  block.AccessToken = std::string("token-1");
  EXPECT_FALSE(block.AccessToken.IsEmpty());
  EXPECT_EQ(block.AccessToken.Reveal(), "token-1");
}

TEST(CTInterfaceCloud, RefersToTheDialogsControlsWithoutOwningThem) {
  TButton sync;
  TEdit message;
  TListBox files;
  TProgressBar progress;
  {
    // The inner scope destroys the block first; if it deleted its controls, the SetText call below
    // would reach a dead object.
    TInterfaceCloud block(1, "", "", "clouduser.ini");
    block.ButtonSync = &sync;
    block.ButtonAction = &sync;
    block.EditSync = &message;
    block.ListBox = &files;
    block.ProgressBar = &progress;
  }  // the block goes; the dialog's controls stay
  message.SetText("still here");
  EXPECT_EQ(message.Text(), "still here");
}

}  // namespace
