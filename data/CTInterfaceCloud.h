#pragma once
// The request block of a cloud exchange: what to exchange, the dialog's controls that show the
// progress, and the results the cloud facade writes back.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "core/CTTypes.h"
#include "data/CTCloudFileMode.h"
#include "platform/rtl/Types.h"

class TButton;
class TEdit;
class TListBox;
class TProgressBar;

/// A credential (application key or secret, token). It does not turn into text by itself, so
/// it cannot slip into debug output or a message: only `Reveal` gives the value, for the one
/// place that talks to the account.
class TSecretText {
 public:
  TSecretText() = default;
  explicit TSecretText(std::string value) : value_(std::move(value)) {}
  TSecretText& operator=(std::string value) {
    value_ = std::move(value);
    return *this;
  }
  /// The value itself.
  const std::string& Reveal() const { return value_; }
  bool IsEmpty() const { return value_.empty(); }

 private:
  std::string value_;
};

/// One cloud request block: team data (`Server` 1) or reference data (`Server` 0).
class TInterfaceCloud {
 public:
  /// Stores the account (server), the application key and secret and the token file name.
  TInterfaceCloud(int32_t server, std::string key, std::string secret, std::string iniFile);

  /// The last exchange ended with an error; written by the cloud tasks.
  std::atomic<bool> Error{false};
  /// The section list of a section exchange begins with "none".
  bool AddNone = false;
  /// Last message of an exchange.
  std::string AMessage;
  /// Which account: 1 team data, 0 reference data.
  int32_t Server;
  /// Application key and secret of the cloud account.
  TSecretText Key;
  TSecretText Secret;
  /// Name of the file holding the account's stored tokens.
  std::string IniFile;
  /// Which test picks other owners' file names for a download (0, 1, 2).
  int32_t OwnerMethod = 0;
  /// Tokens of the connection.
  TSecretText AccessToken;
  TSecretText AuthToken;
  /// The requesting dialog's controls; not owned.
  TButton* ButtonSync = nullptr;
  TButton* ButtonAction = nullptr;
  TButton* ButtonClose = nullptr;
  /// Message edit that shows progress and results; not owned.
  TEdit* EditSync = nullptr;
  /// List that shows the exchanged files; not owned.
  TListBox* ListBox = nullptr;
  /// Progress of the exchange; not owned.
  TProgressBar* ProgressBar = nullptr;
  std::string FolderCloud;
  std::string FileCloud;
  /// Local folder of the data folder tree.
  std::string FolderLocal;
  /// Extension that selects the exchanged files.
  std::string FileExt;
  /// Day part of a file name.
  std::string FileDay;
  TDateTime FileDate = 0.0;
  /// Kind of exchange.
  TCloudFileMode FileMode = TCloudFileMode::Mirror;
  /// Section of the course file to exchange.
  std::string FileSection;
  /// Region part of file names.
  std::string FileRegion;
  /// Owner-key part of file names.
  std::string FileOwner;
  /// The requested file exists; written by the cloud tasks.
  std::atomic<bool> FileExists{false};
  /// Size in bytes of a hot file in the cloud at the last look; written by the cloud tasks.
  std::atomic<int64_t> CloudHotFileSize{0};
  /// Entry of `OwnerKey` and `OwnerValue` that is the user's own.
  int32_t OwnerIndex = 0;
  /// Owner keys (11 digits) of the team's coach boats.
  TListString OwnerKey;
  /// The names belonging to `OwnerKey`, same order.
  TListString OwnerValue;
};
