#include "installer/engine/BootpackApp.h"

#include "installer/ui/MenuBar1.h"
#include "installer/ui/MessageCatalogue.h"
#include "platform/rtl/Clock.h"

namespace bootpack {

void TBootpackApp::Event_Open() {
  HelperLineBreak = "\n";
  MenuBar = &TheMenuBar1();
  SeedRandom(static_cast<uint32_t>(Clock().TickMs()));
}

}  // namespace bootpack
