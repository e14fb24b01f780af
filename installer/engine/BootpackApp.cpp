#include "installer/engine/BootpackApp.h"

#include "installer/ui/MenuBar1.h"
#include "installer/ui/MessageCatalogue.h"
#include "platform/rtl/Random.h"

namespace bootpack {

void TBootpackApp::Event_Open() {
  // One character assigned, not a literal: GCC 12's optimiser takes the copy of a literal into
  // this global for an overlapping one (-Wrestrict) in Release builds.
  HelperLineBreak.assign(1, '\n');
  MenuBar = &TheMenuBar1();
  // The relocation folder's number is drawn from it: seeded from the wall clock as well as the
  // ticks since boot, so that installers started on freshly booted machines draw apart too.
  Randomize();
}

}  // namespace bootpack
