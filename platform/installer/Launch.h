#pragma once
// Launching applications and opening URLs. Every request is recorded; whether it also starts a
// process is the launch mode: tests keep the default, which only records; the installer
// program switches to spawning. A process is started with an argument vector, never a shell.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/installer/FolderItem.h"

namespace ifw {

/// One launch request as recorded.
struct TLaunchRecord {
  std::string Path;
  std::vector<std::string> Arguments;
  bool Activate = false;
};

enum class TLaunchMode { RecordOnly, Spawn };

/// Sets whether launches start processes (the default records only).
void SetLaunchMode(TLaunchMode mode);

/// Launches item: an application bundle "<name>.app" runs "<name>.app/Contents/MacOS/<name>",
/// any other executable file runs itself, with arguments. Recorded in every mode; true when
/// the item can be launched and (in Spawn mode) the process started.
bool LaunchItem(const TFolderItem& item, const std::vector<std::string>& arguments = {},
                bool activate = true);
/// Opens url in the default web browser. Only "http://" and "https://" addresses (scheme in
/// any letter case) are accepted and recorded; false for anything else. In Spawn mode it runs
/// "xdg-open" with the address as its one argument.
bool OpenURL(const std::string& url);

/// Reaps the spawned processes that have ended, so that none is left as a zombie while the
/// installer runs on; returns how many are still running. Every DoEvents and every launch calls it.
size_t ReapLaunchedPrograms();

/// The launches recorded so far, oldest first.
const std::vector<TLaunchRecord>& LaunchLog();
/// The URLs opened so far, oldest first.
const std::vector<std::string>& OpenedURLs();
/// Forgets the recorded launches and URLs.
void ClearLaunchLog();

}  // namespace ifw
