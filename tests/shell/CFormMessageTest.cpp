/*
 * Checks that TForm_Message sizes itself to its text and centres on its owner when SetMessage
 * shows it, and that ClrMessage hides it.
 */
#include "shell/CFormMessage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fmx/StdCtrls.h"

TEST(CFormMessage, TheWindowFitsItsTextAndSitsOnItsOwner) {
  TForm owner;
  owner.SetClientWidth(1000);
  owner.SetClientHeight(600);
  owner.SetLeft(100);
  owner.SetTop(50);
  TForm_Message message(&owner);
  EXPECT_EQ(message.Caption(), "Information");
  EXPECT_EQ(message.Label_Message->Text(), "Message");
  message.SetMessage("Loading polars ...");
  EXPECT_TRUE(message.Visible());
  // The expected width is the label's plus 88, rounded to a whole number as nearbyint does.
  EXPECT_EQ(message.ClientWidth(),
            static_cast<int>(std::nearbyint(message.Label_Message->Width() + 88)));
  EXPECT_GT(message.Label_Message->Width(), 50);
  EXPECT_EQ(message.Left(), 100 + (1000 - message.ClientWidth()) / 2);
  message.ClrMessage();
  EXPECT_FALSE(message.Visible());
}
