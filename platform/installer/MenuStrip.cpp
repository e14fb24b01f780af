/*
 * Works out which menu bar a window shows and where its titles and items lie. Title widths come
 * from the shown captions, each title starts where the previous one ends, and ItemRect builds on
 * TitleRect.
 */
#include "platform/installer/MenuStrip.h"

#include "platform/installer/Application.h"

namespace ifw {

const TMenuBar* TMenuStrip::Of(const TWindow& window) {
  if (!window.MenuBarVisible) return nullptr;
  if (window.MenuBar) return window.MenuBar;
  return window.Application() ? window.Application()->MenuBar : nullptr;
}

std::string TMenuStrip::ShownCaption(const std::string& caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skips the marker and keeps the character after it: "&File" gives "File" and "A && B" gives
    // "A & B". A lone "&" at the end is dropped.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == '&') continue;
    shown += caption[i];
  }
  return shown;
}

static int TitleWidth(const TMenuItem& menu) {
  const auto characters = static_cast<int>(TMenuStrip::ShownCaption(menu.Caption).size());
  return TMenuStrip::TitleMargin + TMenuStrip::TitleCharWidth * characters;
}

TPixelRect TMenuStrip::TitleRect(const TMenuBar& bar, size_t index) {
  int left = 0;
  // An index past the last menu gives an empty-width rectangle at the right end of the titles.
  for (size_t i = 0; i < index && i < bar.Items().size(); ++i) left += TitleWidth(*bar.Items()[i]);
  const int width = index < bar.Items().size() ? TitleWidth(*bar.Items()[index]) : 0;
  return {left, 0, left + width, Height};
}

TPixelRect TMenuStrip::ItemRect(const TMenuBar& bar, size_t menu, size_t item) {
  const TPixelRect title = TitleRect(bar, menu);
  const int top = Height + static_cast<int>(item) * ItemHeight;
  return {title.Left, top, title.Left + ListWidth, top + ItemHeight};
}

}  // namespace ifw
