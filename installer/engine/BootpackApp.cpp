#include "installer/engine/BootpackApp.h"

#include "installer/ui/MenuBar1.h"
#include "installer/ui/MessageCatalogue.h"
#include "platform/rtl/Clock.h"

namespace bootpack {

void TBootpackApp::Event_Open() {
  // One character assigned, not a literal: GCC 12's optimiser takes the copy of a literal into
  // this global for an overlapping one (-Wrestrict) in Release builds.
  HelperLineBreak.assign(1, '\n');
  MenuBar = &TheMenuBar1();
  SeedRandom(static_cast<uint32_t>(Clock().TickMs()));
}

}  // namespace bootpack
