#pragma once
// The installer's application object.
#include "platform/installer/Application.h"

namespace bootpack {

/// Sets the helper line break, makes the installer's menu bar the application's and seeds the
/// random generator when the application opens.
class TBootpackApp : public ifw::TApplication {
 public:
  void Event_Open() override;
};

}  // namespace bootpack
