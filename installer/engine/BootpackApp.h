#pragma once
// The installer's application object.
#include "platform/installer/Application.h"

namespace bootpack {

/// Sets the helper line break and seeds the random generator when the application opens.
class TBootpackApp : public ifw::TApplication {
 public:
  void Event_Open() override;
};

}  // namespace bootpack
