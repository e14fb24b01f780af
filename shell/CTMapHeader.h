#pragma once
// The chart's header: its title (the chart, the shown time and the time to high water) and the
// position read-out of the pointer, both whole whatever the chart's width.

class TControl;
class TExpander;
class TTextControl;

/// Places the read-out in the header right of the title where both fit with room between them,
/// else in a line of its own below the header (the chart then starts that much lower); the
/// magnetic mark at the header's right end. The read-out is as wide as its widest text.
void PlaceMapHeader(TExpander& chart, TTextControl& readOut, TControl& magnetic);
