#pragma once
// The lock a job (and a print run) holds over the main window: the chart gestures locked, every
// registered expander, the main menus and the chart image disabled.
class TDataFactory;
class TToolFactory;

/// Sets (locked) or releases the lock; the controls change on the UI thread.
void SetJobLock(TToolFactory& toolFactory, TDataFactory& dataFactory, bool locked);
