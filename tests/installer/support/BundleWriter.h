#pragma once
// Installer bundles as the installer builder writes them, for the engine tests, the display test
// and the sample bundle program (make_bundle): scrambled "Data", "TextData" with hex-coded HTML
// texts, packed pixel strings, the zip payload with its head reversed, whole or split into
// "Data#1" ... "Data#End"; and the sample bundle, a small installer of a folder "Tool" with a
// license to agree to, a logo, release notes and a destination the user chooses.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/SpecialFolders.h"
#include "tests/support/TestSupport.h"

namespace bundlewriter {

namespace fs = std::filesystem;

/// What the builder does to "Data": it adds the offset to every byte at an odd position.
inline std::string Scramble(std::string bytes) {
  for (size_t i = 1; i < bytes.size(); i += 2)
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) + bootpack::kScrambleOffset);
  return bytes;
}

/// A text as the builder stores HTML: "$HTML$" and upper-case hex digit pairs.
inline std::string HexHtml(const std::string& text) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string hex = "$HTML$";
  for (unsigned char c : text) hex += std::string{kDigits[c >> 4], kDigits[c & 15]};
  return hex;
}

/// A pixel text packed into runs: a character repeated n > 2 times becomes "c[n]".
inline std::string PackPixels(const std::string& pixels) {
  std::string packed;
  for (size_t i = 0; i < pixels.size();) {
    size_t n = 1;
    while (i + n < pixels.size() && pixels[i + n] == pixels[i]) ++n;
    packed +=
        n > 2 ? std::string(1, pixels[i]) + "[" + std::to_string(n) + "]" : pixels.substr(i, n);
    i += n;
  }
  return packed;
}

/// The first n bytes in reverse order, as the builder stores the payload's head.
inline std::string ReverseHead(std::string bytes, size_t n) {
  std::reverse(bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size())));
  return bytes;
}

/// Fields joined by separator.
inline std::string Join(const std::vector<std::string>& fields, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? separator : "") + fields[i];
  return text;
}

/// Writes files (relative path -> bytes; a path ending in "/" is a folder) below root.
inline void WriteTree(const fs::path& root,
                      const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [relative, bytes] : files) {
    const fs::path path = root / relative;
    if (relative.ends_with('/')) {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    testsupport::WriteAll(path.string(), bytes);
  }
}

/// Zips the folder top of root with the zip tool into zipPath; the zip's bytes, nullopt when the
/// zip tool failed.
inline std::optional<std::string> ZipTree(const fs::path& root, const std::string& top,
                                          const fs::path& zipPath) {
  if (!testsupport::RunTool("cd '" + root.string() + "' && zip -qrX '" + zipPath.string() + "' '" +
                            top + "'"))
    return std::nullopt;
  return testsupport::ReadAll(zipPath.string());
}

/// A zip of stored (uncompressed) entries, written here byte by byte so that a test can make
/// archives no zip tool would (names that climb out, an exact total size padded through the
/// archive comment when totalBytes is not 0, entries that declare in declaredSizes another
/// size than the data they hold).
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries,
                             size_t totalBytes = 0,
                             const std::map<std::string, uint32_t>& declaredSizes = {}) {
  const auto crc32 = [](const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
  };
  const auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  std::string local, central;
  for (const auto& [name, data] : entries) {
    const auto declared = declaredSizes.find(name);
    const auto size = static_cast<uint32_t>(data.size());
    const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) +
                               le(crc32(data), 4) + le(size, 4) +
                               le(declared == declaredSizes.end() ? size : declared->second, 4) +
                               le(static_cast<uint32_t>(name.size()), 2) + le(0, 2);
    central += le(0x02014b50, 4) + le(20, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) +
               le(static_cast<uint32_t>(local.size()), 4) + name;
    local += le(0x04034b50, 4) + common + name + data;
  }
  const size_t bare = local.size() + central.size() + 22;
  const std::string comment(totalBytes > bare ? totalBytes - bare : 0, 'c');
  const auto count = static_cast<uint32_t>(entries.size());
  return local + central + le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) +
         le(static_cast<uint32_t>(central.size()), 4) + le(static_cast<uint32_t>(local.size()), 4) +
         le(static_cast<uint32_t>(comment.size()), 2) + comment;
}

/// Data fields 1 to 12 and TextData fields 1 to 28, by field number.
struct TBundleConfig {
  std::vector<std::string> Data = std::vector<std::string>(12);
  std::vector<std::string> Text = std::vector<std::string>(28);
  std::string& DataField(size_t n) { return Data.at(n - 1); }
  std::string& TextField(size_t n) { return Text.at(n - 1); }
};

/// An installer bundle "<folder>/Tool.app" as the builder makes it.
class TTestBundle {
 public:
  explicit TTestBundle(fs::path folder) : folder_(std::move(folder)) {
    fs::create_directories(Resources());
    fs::create_directories(Executable().parent_path());
    testsupport::WriteAll(Executable().string(), "#!/bin/sh\n");
    fs::permissions(Executable(), fs::perms::owner_all);
  }
  fs::path Folder() const { return folder_; }
  fs::path Bundle() const { return folder_ / "Tool.app"; }
  fs::path Resources() const { return Bundle() / "Contents" / "Resources"; }
  fs::path Executable() const { return Bundle() / "Contents" / "MacOS" / "Tool"; }

  /// Writes "Data" scrambled and "TextData".
  void WriteConfig(const TBundleConfig& config) const {
    testsupport::WriteAll((Resources() / "Data").string(), Scramble(Join(config.Data, "$|~")));
    testsupport::WriteAll((Resources() / "TextData").string(), Join(config.Text, "|#|"));
  }
  /// Writes the payload "Data2" with its first headBytes reversed.
  void WritePayload(const std::string& zip, size_t headBytes) const {
    testsupport::WriteAll((Resources() / "Data2").string(), ReverseHead(zip, headBytes));
  }
  /// Splits the payload (head reversed) into parts of partBytes: "Data#1" into "Resources", the
  /// next ones numbered and the last "Data#End" beside the bundle. Returns the part count.
  int WriteSplitPayload(const std::string& zip, size_t headBytes, size_t partBytes) const {
    const std::string stored = ReverseHead(zip, headBytes);
    const size_t count = (stored.size() + partBytes - 1) / partBytes;
    for (size_t i = 0; i < count; ++i) {
      const std::string name = i + 1 == count ? "Data#End" : "Data#" + std::to_string(i + 1);
      const fs::path path = i == 0 ? Resources() / "Data#1" : folder_ / name;
      testsupport::WriteAll(path.string(), stored.substr(i * partBytes, partBytes));
    }
    return static_cast<int>(count);
  }
  /// Makes this bundle's executable the running one.
  void UseAsRunning() const { ifw::SetExecutablePathOverride(Executable().string()); }

 private:
  fs::path folder_;
};

/// The sample bundle's settings that its users check against.
struct TSampleBundle {
  /// The destination folder's name, put below the folder the user chooses.
  static constexpr const char* kTarget = "Tool";
  static constexpr const char* kWindowTitle = "Tool Installer";
  static constexpr size_t kEncryptionLength = 33;
  /// The payload's files below the destination folder, with their contents.
  static std::vector<std::pair<std::string, std::string>> PayloadFiles() {
    return {{"bin/run.sh", "#!/bin/sh\necho Tool\n"},
            {"doc/readme.txt", "Tool, the sample payload.\n"},
            {"data/numbers.csv", "1,2,3\n4,5,6\n"}};
  }
};

/// A 64 × 64 logo: a blue sail on white, as a packed pixel string.
inline std::string SampleLogoPixels() {
  std::string pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      pixels += x > 8 && x < 8 + y * 3 / 4 && y < 56 ? "1F5FBF" : (y >= 58 ? "2A4A6A" : "FFFFFF");
  return PackPixels(pixels);
}

/// The license: numbered paragraphs, longer than its window shows, so that it scrolls.
inline std::string SampleLicense() {
  std::string text = "SAMPLE LICENSE AGREEMENT|";
  for (int i = 1; i <= 40; ++i)
    text += "|" + std::to_string(i) +
            ". This paragraph stands for a clause of the license; read it before you agree.";
  return text;
}

/// Writes the sample bundle "<folder>/Tool.app" with program (the bootpack program) as its
/// executable; the executable's path, nullopt when the payload could not be zipped. scratch
/// takes the payload's sources. With intoApplications the bundle installs into the
/// Applications folder instead of a folder the user chooses.
inline std::optional<fs::path> WriteSampleBundle(const fs::path& folder, const fs::path& program,
                                                 const fs::path& scratch,
                                                 bool intoApplications = false) {
  TTestBundle bundle(folder);
  fs::copy_file(program, bundle.Executable(), fs::copy_options::overwrite_existing);
  TBundleConfig config;
  config.DataField(4) = SampleLogoPixels() + ",64,64";
  config.DataField(10) = std::to_string(TSampleBundle::kEncryptionLength);
  config.TextField(1) = SampleLicense();
  config.TextField(2) =
      intoApplications ? "This installs Tool, the sample payload, into your Applications folder."
                       : "This installs Tool, the sample payload, into a folder you choose.";
  if (intoApplications) config.DataField(2) = "1";
  config.TextField(7) = TSampleBundle::kTarget;
  config.TextField(8) = "Copyright 2026 the Tool makers";
  config.TextField(9) = TSampleBundle::kWindowTitle;
  config.TextField(28) = HexHtml(
      "<HTML><BODY><H1>Tool is installed</H1>"
      "<P>Open the folder <B>Tool</B> to start.</P></BODY></HTML>");
  bundle.WriteConfig(config);
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [name, bytes] : TSampleBundle::PayloadFiles())
    files.emplace_back(std::string(TSampleBundle::kTarget) + "/" + name, bytes);
  WriteTree(scratch, files);
  const auto zip = ZipTree(scratch, TSampleBundle::kTarget, scratch / "payload.zip");
  if (!zip) return std::nullopt;
  bundle.WritePayload(*zip, TSampleBundle::kEncryptionLength);
  return bundle.Executable();
}

}  // namespace bundlewriter
