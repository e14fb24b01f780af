#pragma once
// The program's raw-data resources: pictures and other files shipped with the program, each
// found by its resource name (the file's name without its extension) in the resource folder.
#include <string>

#include "platform/rtl/Exceptions.h"

class TBitmap;

/// A resource name that names no shipped file (or names none validly).
class EResNotFound : public Exception {
  using Exception::Exception;
};

/// The folder the resources are read from: the repository's "resources" folder unless set.
std::string ResourceFolder();
/// Reads later resources from folder (tests point it elsewhere); empty restores the default.
void SetResourceFolder(const std::string& folder);

/// The file of the resource name: the first file of the resource folder whose name without its
/// extension is name. EResNotFound when there is none or name could reach outside the folder.
std::string ResourceFileName(const std::string& name);

/// Loads the resource name, a PNG picture, into bitmap; EResNotFound when it does not exist,
/// EBitmapLoadingFailed when it is no readable PNG (bitmap then unchanged).
void LoadBitmapFromResource(TBitmap& bitmap, const std::string& name);
