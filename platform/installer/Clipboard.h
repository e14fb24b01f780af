#pragma once
// The clipboard's text. In memory by default; file-backed in a private runtime folder when a
// second process (the relocated installer) must read what this one wrote.
#include <string>

namespace ifw {

/// The clipboard of the installer framework.
class TClipboard {
 public:
  /// The clipboard's text; empty when there is none.
  static std::string Text();
  /// Replaces the clipboard's text.
  static void SetText(const std::string& text);
  /// Keeps the clipboard in this process (the default); it starts empty.
  static void UseMemoryStore();
  /// Keeps the clipboard in the file "clipboard" of folder, which is created owner-only
  /// (0700) when missing. Returns false, and keeps the current store, when the folder cannot
  /// be made or is not a folder owned by this user with no access for others.
  static bool UseFileStore(const std::string& folder);
  /// The private runtime folder: "$XDG_RUNTIME_DIR/bootpack", else "/tmp/bootpack-<uid>".
  static std::string PrivateRuntimeFolder();
};

}  // namespace ifw
