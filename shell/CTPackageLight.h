#pragma once
// Feature visibility: the switches of the feature file applied to the data (no hidden source
// stays in use) and to the main window's registered controls.

class TDataFactory;
class TToolFactory;

/// Applies the feature switches of `TInterfaceLight`. Owns nothing.
class TPackageLight {
 public:
  TPackageLight(TToolFactory& toolFactory, TDataFactory& dataFactory)
      : ToolFactory(toolFactory), DataFactory(dataFactory) {}

  /// Reads the feature file (a missing file keeps the switches), then SetupLightData and
  /// SetupLightControls.
  void SetupLight();
  /// Computes the panel heights and switches off the data of every hidden area.
  void SetupLightData();
  /// Releases the UI lock, then shows, hides and sizes the main window's controls.
  void SetupLightControls();

 private:
  void SetupLightWind();
  void SetupLightCurrents();
  /// Shows or hides each panel, row and menu that one switch governs.
  void ShowLightParts();
  /// The routing panel for one boat or several.
  void SetupLightRouting();
  /// The source panels' heights from SetupLightData, and the panels shown by several switches
  /// or by the strip charts' own flags.
  void SizeLightPanels();

  TToolFactory& ToolFactory;
  TDataFactory& DataFactory;
};
