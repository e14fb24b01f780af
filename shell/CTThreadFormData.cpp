/*
 * Disables the routing buttons and leaves the rest to the base class.
 */
#include "shell/CTThreadFormData.h"

void TThreadFormData::Execute() { SetRoutingButtonsEnabled(false); }
