#pragma once
// First level of the tracks package: the track file reader it owns.
#include <memory>
#include <mutex>

#include "measurements/CTTrackReader.h"

class TToolFactory;

/// Owns the track file reader of the tracks package.
class TTasksToolsData {
 public:
  /// Keeps the shared tool factory (not owned) and makes the reader with it.
  explicit TTasksToolsData(TToolFactory& toolFactory);
  ~TTasksToolsData();
  TTasksToolsData(const TTasksToolsData&) = delete;
  TTasksToolsData& operator=(const TTasksToolsData&) = delete;

  std::unique_ptr<TTrackReader> TrackReader;
  TToolFactory& ToolFactory;

 protected:
  /// Held by every package operation that uses `TrackReader`: jobs, the player and the start-up
  /// task may call the package from different threads, and the reader keeps scratch lines.
  std::mutex ReaderLock;
};
