/*
 * Begins a field change, then interpolates the current; the end handler adds nothing of its own.
 */
#include "shell/CTThreadChangeCurrent.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeCurrent::Execute() {
  BeginFieldChange();
  ShellSteps().IntpCurrent(PackageFactory, DataFactory);
}
