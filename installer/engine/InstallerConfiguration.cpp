#include "installer/engine/InstallerConfiguration.h"

#include <charconv>
#include <climits>

#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/Streams.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

std::vector<std::string> SplitFields(const std::string& text, const std::string& separator) {
  std::vector<std::string> fields;
  size_t begin = 0;
  for (size_t end = text.find(separator); end != std::string::npos;
       end = text.find(separator, begin)) {
    fields.push_back(text.substr(begin, end - begin));
    begin = end + separator.size();
  }
  fields.push_back(text.substr(begin));
  return fields;
}

bool IsValidRelativePath(const std::string& path) {
  for (const std::string& component : SplitFields(path, "/"))
    if (!IsValidPathName(component)) return false;
  return true;
}

std::string BundlePath() {
  const auto executable = ifw::ExecutableFile();
  const auto macOS = executable ? executable->Parent() : std::nullopt;
  if (!macOS || !SameTextIgnoreCase(macOS->Name(), "MacOS")) return "";
  const auto contents = macOS->Parent();
  if (!contents || !SameTextIgnoreCase(contents->Name(), "Contents")) return "";
  const auto bundle = contents->Parent();
  return bundle ? bundle->NativePath() : "";
}

std::string ResourcesFolderPath() {
  const auto executable = ifw::ExecutableFile();
  const std::string bundle = BundlePath();
  if (bundle.empty()) return "";
  // The folder keeps the letter case it has on disk, which the executable's path shows.
  const std::string contents = executable->Parent()->Parent()->NativePath();
  return contents + "/Resources/";
}

// Field n (1-based) of fields; the empty text beyond the last.
static std::string Field(const std::vector<std::string>& fields, size_t n) {
  return n >= 1 && n <= fields.size() ? fields[n - 1] : "";
}

static bool BooleanOf(const std::string& field) { return field == "1"; }

// The decimal number at the start of field, 0 when it starts with none; held to 32 bits.
static int32_t NumberOf(const std::string& field) {
  const char* first = field.data();
  const char* last = first + field.size();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range)
    return field.starts_with('-') ? INT32_MIN : INT32_MAX;
  if (error != std::errc()) return 0;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A picture field: pixel string, width and height separated by ","; an empty field leaves the
// three properties as they are.
static void TakeOverPicture(const std::string& field, std::string& pixels, int32_t& width,
                            int32_t& height) {
  if (field.empty()) return;
  const std::vector<std::string> parts = SplitFields(field, ",");
  height = NumberOf(Field(parts, 3));
  width = NumberOf(Field(parts, 2));
  pixels = Field(parts, 1);
}

// The whole file as bytes; empty when it is missing, empty or unreadable.
static std::string ReadFileBytes(const std::string& path) {
  const auto item = PosixPathToItem(path);
  if (!item || !item->Exists() || item->Length() <= 0) return "";
  const auto stream = ifw::TBinaryStream::Open(*item);
  if (!stream) return "";
  try {
    return stream->Read(stream->Length());
  } catch (const EInOutError&) {
    return "";
  }
}

static std::string ReadFileText(const std::string& path) {
  const auto item = PosixPathToItem(path);
  if (!item || !item->Exists() || item->Length() <= 0) return "";
  return ifw::ReadTextFile(*item).value_or("");
}

static void TakeOverData(BootpackWindow& w, const std::vector<std::string>& f) {
  w.fTimeStamp = Field(f, 1);
  w.fApplicationFolder = BooleanOf(Field(f, 2));
  w.fExecuteAfterName = Field(f, 3);
  TakeOverPicture(Field(f, 4), w.fLogoPixelStr, w.fLogoWidth, w.fLogoHeight);
  TakeOverPicture(Field(f, 6), w.fPicturePixelStr, w.fPictureWidth, w.fPictureHeight);
  w.fPromptToReplace = BooleanOf(Field(f, 7));
  w.fExecuteBeforeName = Field(f, 8);
  TakeOverPicture(Field(f, 9), w.fBackgroundPixelStr, w.fBackgroundWidth, w.fBackgroundHeight);
  w.fEncryptionLen = NumberOf(Field(f, 10));
  w.fCenterMessage = BooleanOf(Field(f, 11));
}

static void TakeOverTextData(BootpackWindow& w, const std::vector<std::string>& f) {
  w.fAgreement = ReadPlainOrHtmlText(Field(f, 1));
  w.fMessage = Field(f, 2);
  w.fURLActual = Field(f, 3);
  w.fURLDisplayed = Field(f, 4);
  w.fInfo = ReadPlainOrHtmlText(Field(f, 5));
  w.fLabels = SplitFields(Field(f, 6), "|");
  w.fTargetFolder = Field(f, 7);
  w.fCopyright = Field(f, 8);
  w.fWindowTitle = Field(f, 9);
  w.fDesktopAlias = NumberOf(Field(f, 10));
  w.fAliasTarget = Field(f, 11);
  w.fAliasName = Field(f, 12);
  w.fInstallationPatch = BooleanOf(Field(f, 13));
  w.fInstallChoices = Field(f, 22);
  w.fInstallOptions = Field(f, 23);
  w.fMinOS = Field(f, 24);
  w.fMinRAM = Field(f, 25);
  w.fCompletionURL = Field(f, 26);
  w.fPreInstallNotes = ReadPlainOrHtmlText(Field(f, 27));
  w.fPostInstallNotes = ReadPlainOrHtmlText(Field(f, 28));
}

// The texts without the line end that an editor puts at the end of a file: the texts hold "|"
// for a line break, so a final one is no part of their last field (it made empty release notes
// show an empty window, and a last field such as the destination's name unusable).
static std::string WithoutFinalLineEnd(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

bool ReadData(BootpackWindow& window) {
  const std::string resources = ResourcesFolderPath();
  if (resources.empty()) return false;
  std::string data = ReadFileBytes(resources + "Data");
  const std::string textData = WithoutFinalLineEnd(ReadFileText(resources + "TextData"));
  if (data.empty()) return false;
  UnscrambleData(data);
  TakeOverData(window, SplitFields(data, "$|~"));
  TakeOverTextData(window, SplitFields(textData, "|#|"));
  return true;
}

std::string ReadPlainOrHtmlText(const std::string& text) {
  // Only a marker at the start means HTML: a plain text that merely mentions it stays plain.
  if (SameTextIgnoreCase(text.substr(0, 6), "$HTML$"))
    return DecodeHexText(ReplaceEachChar(text.substr(6), '|', '\n'), true);
  return ReplaceEachChar(text, '|', '\n');
}

std::string CustomLabel(const std::string& defaultText, const std::string& configured) {
  return configured.empty() ? defaultText : configured;
}

std::string Label(const BootpackWindow& window, int k, const std::string& defaultText) {
  const bool configured = k >= 0 && static_cast<size_t>(k) < window.fLabels.size();
  return CustomLabel(defaultText, configured ? window.fLabels[static_cast<size_t>(k)] : "");
}

}  // namespace bootpack
