#pragma once
// What the engine tests share: a builder of installer bundles as the installer builder writes
// them (scrambled "Data", "TextData" with hex-coded HTML texts, packed pixel strings, the zip
// payload with its head reversed, whole or split into "Data#1" ... "Data#End"), zip payloads
// made by the zip tool, and a sandbox home with its Applications, Desktop and temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "installer/engine/BootpackEngineWindow.h"
#include "installer/ui/InstallerUtilities.h"
#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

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
    packed += n > 2 ? std::string(1, pixels[i]) + "[" + std::to_string(n) + "]" : pixels.substr(i, n);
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
inline void WriteTree(const fs::path& root, const std::vector<std::pair<std::string, std::string>>& files) {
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

/// Zips the folder top of root with the zip tool into zipPath; returns the zip's bytes.
inline std::string ZipFolder(const fs::path& root, const std::string& top, const fs::path& zipPath) {
  const auto made = testsupport::RunTool("cd '" + root.string() + "' && zip -qrX '" + zipPath.string() + "' '" + top + "'");
  EXPECT_TRUE(made.has_value()) << "zip failed for " << root / top;
  return testsupport::ReadAll(zipPath.string());
}

/// The entry names unzip lists for a zip, sorted (folders end with "/").
inline std::vector<std::string> UnzipListing(const fs::path& zipPath) {
  const auto listing = testsupport::RunTool("unzip -Z1 '" + zipPath.string() + "'");
  EXPECT_TRUE(listing.has_value());
  std::vector<std::string> names;
  std::istringstream lines(listing.value_or(""));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  std::sort(names.begin(), names.end());
  return names;
}

/// The tree below parent / top as zip entry names ("top/", "top/a.txt", ...), sorted.
inline std::vector<std::string> TreeListing(const fs::path& parent, const std::string& top) {
  std::vector<std::string> names{top + "/"};
  for (const auto& entry : fs::recursive_directory_iterator(parent / top)) {
    std::string name = fs::relative(entry.path(), parent).string();
    if (entry.is_directory() && !entry.is_symlink()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A zip of stored (uncompressed) entries, written here byte by byte so that a test can make
/// archives no zip tool would (names that climb out, an exact total size padded through the
/// archive comment when totalBytes is not 0).
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries, size_t totalBytes = 0) {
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
    const std::string common = le(20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(crc32(data), 4) +
                               le(static_cast<uint32_t>(data.size()), 4) + le(static_cast<uint32_t>(data.size()), 4) +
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

/// A sandbox home (Applications, Desktop) and temporary folder per test, over a fresh
/// application on the stepping clock.
class TEngineTest : public installertest::TInstallerTest {
 protected:
  TEngineTest()
      : home_("HOME", (root_.Path() / "home").string()),
        tmp_("TMPDIR", (root_.Path() / "tmp").string()),
        desktop_("XDG_DESKTOP_DIR", (root_.Path() / "home" / "Desktop").string()),
        runtime_("XDG_RUNTIME_DIR", (root_.Path() / "run").string()) {
    for (const char* folder : {"home/Applications", "home/Desktop", "tmp", "run", "media"})
      fs::create_directories(root_.Path() / folder);
    fs::permissions(root_.Path() / "run", fs::perms::owner_all);
  }
  fs::path Applications() const { return root_.Path() / "home" / "Applications"; }
  fs::path Desktop() const { return root_.Path() / "home" / "Desktop"; }
  fs::path Temporary() const { return root_.Path() / "tmp"; }
  fs::path Media() const { return root_.Path() / "media"; }
  fs::path Work() const { return root_.Path(); }

  /// Runs action; true when it quit the application.
  static bool Quits(const std::function<void()>& action) {
    try {
      action();
    } catch (const ifw::EQuit&) {
      return true;
    }
    return false;
  }
  /// Message boxes shown so far.
  std::vector<std::string> Messages() { return TheApp().MessageBoxes(); }

  testsupport::TTempDir root_;
  testsupport::TScopedEnv home_;
  testsupport::TScopedEnv tmp_;
  testsupport::TScopedEnv desktop_;
  testsupport::TScopedEnv runtime_;
};

}  // namespace enginetest
