#include "app/snap.h"

namespace {
constexpr long kSnap = 15;

int snapAxis(long lo, long hi, int pos, int size) {
    if (lo - kSnap < pos && pos < lo + kSnap)
        return static_cast<int>(lo);
    if (hi - kSnap < pos + size && pos + size < hi + kSnap)
        return static_cast<int>(hi - size);
    return pos;
}
} // namespace

void snapToWorkArea(const SnapRect &workArea, int &x, int &y, int cx, int cy) {
    x = snapAxis(workArea.left, workArea.right, x, cx);
    y = snapAxis(workArea.top, workArea.bottom, y, cy);
}
