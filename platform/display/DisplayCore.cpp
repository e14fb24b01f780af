/*
 * Keeps the recorded title and content size in step with the screen window, passing on only what
 * changed.
 */
#include "platform/display/DisplayCore.h"

bool TDisplayWindow::OpenScreen(const std::string& title, int left, int top, int width, int height,
                                bool resizable, const TScreenWindow* parent) {
  // Recorded before opening: when that fails, Sync still names the window in its exception.
  Title = title;
  Width = width;
  Height = height;
  return Screen.Open(title, left, top, width, height, resizable, parent);
}

bool TDisplayWindow::FollowSource(const std::string& title, int width, int height) {
  if (Title != title) {
    Title = title;
    Screen.SetTitle(title);
  }
  if (Width == width && Height == height) return false;
  Width = width;
  Height = height;
  Screen.SetSize(width, height);
  return true;
}
