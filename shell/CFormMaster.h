#pragma once
// The common base of every dialog: the references through which a dialog reaches the program's
// shared objects, and its placement over the window that opens it.
#include "platform/fmx/Forms.h"

class TDataFactory;
class TPackageCloud;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// A dialog form. All dialogs are created at start and live for the whole run; they are usable
/// once Connect has given them the shared objects, which the main window owns (a dialog never
/// frees them).
class TForm_Master : public TForm {
 public:
  /// An empty form "Form1" with a client area of 210 by 144; the references are empty.
  explicit TForm_Master(TFmxObject* owner = nullptr);

  TToolFactory* ToolFactory = nullptr;
  TPackageFactory* PackageFactory = nullptr;
  TDataFactory* DataFactory = nullptr;
  TRoutingFactory* RoutingFactory = nullptr;
  TPackageCloud* PackageCloud = nullptr;

  /// Centres every later show on the owner form, sizes the controls the dialog left unsized
  /// (FitDialogControls), makes its Button_Close (when it has one) the Cancel button that Escape
  /// presses and stores the references; a second call replaces them.
  void Connect(TPackageCloud* packageCloud, TToolFactory* toolFactory,
               TPackageFactory* packageFactory, TDataFactory* dataFactory,
               TRoutingFactory* routingFactory);

 protected:
  /// Whether the UI lock of the form tools is taken: a dialog's handlers then do nothing.
  bool GetLockUI() const;
  /// A refusal left in the dialog's message lines when it was closed is gone before its OnShow:
  /// it would name what the user no longer sees.
  void DoShow() override;
};
