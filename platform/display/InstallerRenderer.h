#pragma once
// Draws a window of the installer framework with its shown controls, at their design positions,
// into a bitmap: the window's colour and backdrop picture, then each control in creation order,
// plain and legible in the forms' look (boxes, texts, marks, bars, pictures), with the menu
// strip above the content when the window shows a menu bar. Text areas and HTML viewers show
// their text wrapped and scrolled, and learn from the drawing how far they can scroll. UI thread
// only.
#include "platform/fmx/Graphics.h"
#include "platform/installer/Window.h"
#include "platform/installer/MenuStrip.h"
#include "platform/installer/WindowInput.h"

/// Draws window onto bitmap, which takes the window's size plus the menu strip; input, when
/// given, adds the open menu's list and the held button's pressed look.
void RenderInstallerWindow(ifw::TWindow& window, TBitmap& bitmap,
                           const ifw::TWindowInput* input = nullptr);
