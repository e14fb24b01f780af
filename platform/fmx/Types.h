#pragma once
// Plain geometry and colour values (TPointF, TRectF, TAlphaColor, TSet, TTextAlign, font styles)
// for units that draw nothing themselves. They are defined once, with the canvas.
#include "platform/fmx/Graphics.h"
