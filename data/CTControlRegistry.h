#pragma once
// The control registries: lists of controls addressed by their fixed positions, kept apart from
// the state hub so that code which only addresses controls needs neither the hub nor the toolbox.
#include <vector>

class TObject;

/// A control registry: the main window's controls (and timers) in registration order. The
/// registry does not own them; the forms do.
using TControlRegistry = std::vector<TObject*>;

/// A registry of controls (one of the state hub's or a dialog's own list); entries may be nil.
/// The toolbox's operations take it by pointer because callers may pass none.
using TObjectList = TControlRegistry;
