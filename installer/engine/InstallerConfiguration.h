#pragma once
// The installer's configuration: the scrambled "Data" and the text fields of "TextData" that the
// installer builder writes into the bundle's "Contents/Resources", the decoding of long texts,
// the configured labels with their built-in defaults, and where the bundle lies.
#include <string>
#include <vector>

#include "installer/ui/BootpackWindow.h"

namespace bootpack {

/// The running installer's bundle: the folder two levels above the executable, which lies in
/// "<bundle>/Contents/MacOS" (folder names with letter case ignored). Empty when the executable
/// lies in no such layout.
std::string BundlePath();
/// The bundle's "Contents/Resources" folder with a trailing "/"; empty without a bundle.
std::string ResourcesFolderPath();

/// Reads "Data" and "TextData" into the window's configuration. False, with nothing changed,
/// when "Data" is missing, empty or unreadable; a missing "TextData" leaves every text field
/// empty, every Boolean false and every number 0. Nothing is thrown for what the files hold: a
/// field that is no number reads as 0.
bool ReadData(BootpackWindow& window);
/// A long text field decoded: "$HTML$" at its start (letter case ignored) marks hex-coded HTML;
/// in every text "|" stands for a line feed.
std::string ReadPlainOrHtmlText(const std::string& text);
/// configured when it is not empty, else defaultText. No trimming.
std::string CustomLabel(const std::string& defaultText, const std::string& configured);
/// Configured label k (0 to 26) of the window, or defaultText when it is empty or not there.
std::string Label(const BootpackWindow& window, int k, const std::string& defaultText);

/// The fields of text separated by separator, counted from 0 here; an empty text gives one
/// empty field.
std::vector<std::string> SplitFields(const std::string& text, const std::string& separator);
/// A relative path whose every "/"-separated component passes the path-name validator.
bool IsValidRelativePath(const std::string& path);

}  // namespace bootpack
