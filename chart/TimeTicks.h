#pragma once

// The time axis of the colour chart counts in round steps (1, 2, 5, 10, 20, 50, ...), as wide apart as the
// labels need: this picks the step from the time span and the axis's width. It measures no text itself.

// The smallest round step whose ticks stand at least MinDistance pixels apart when Span time units take Width
// pixels. When even a step of the whole span is too close, the smallest round step from Span up: only the tick at
// 0 stands then. A span below 1 counts as 1; a distance below 1 as 1.
long long TickStep(int Span, int Width, int MinDistance);
