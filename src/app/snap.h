#pragma once

struct SnapRect {
    long left, top, right, bottom;
};

// Edge snapping of the main window: a proposed position within 15 pixels of
// a work-area edge moves onto it (left before right, top before bottom).
void snapToWorkArea(const SnapRect &workArea, int &x, int &y, int cx, int cy);
