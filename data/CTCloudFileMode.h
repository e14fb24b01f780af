#pragma once
// The kinds of exchange a cloud request block asks for. The dialogs and the start-up download
// pick one; the cloud tasks switch over it, so each names every kind.
#include <cstdint>

/// Kind of exchange a request block asks for (its `FileMode`); a new block mirrors.
enum class TCloudFileMode : int32_t {
  /// Plain synchronisation: a folder download adds and replaces but deletes no local file.
  Synchronise = -1,
  /// A folder download deletes the local files the cloud lacks.
  Mirror = 0,
  /// Polar and watch-track downloads; a section exchange then copies the cloud copy over the
  /// local file.
  CloudToLocal = 1,
  /// Delete a section, or a single file in the cloud and locally.
  Delete = 2,
  /// Upload a section, or a single file.
  Upload = 3
};
