#pragma once
// Showing one long text (notes, licence agreement, information, release notes) in the window
// its content asks for: HTML in the HTML window, anything else in the plain-text window.
#include <string>

#include "installer/ui/BootpackWindow.h"

namespace bootpack {

/// How one text is offered: its title, whether Quit shows, and the accepting button's caption,
/// each the configured label over its default.
struct TTextShowing {
  int TitleLabel;
  std::string TitleDefault;
  bool QuitShown;
  int AcceptLabel;
  std::string AcceptDefault;
};

/// Shows text modally in a new window: as HTML when it holds "<HTML>" (letter case ignored),
/// with the temporary folder as the base of relative references, else as plain text. Quit's
/// caption is label 1 over its own. True when the accepting button ended the show.
bool ShowOneText(const BootpackWindow& window, const std::string& text,
                 const TTextShowing& showing);

}  // namespace bootpack
