#pragma once

class QWidget;

namespace zarnel {

// Keeps a fixed-size top-level window in its normal state: a maximise or full-screen
// request that reaches it anyway (a title bar that always offers one, a window manager's
// key) is undone at once, so the window keeps its place and size. The guard belongs to the
// window and ends with it.
void keepWindowUnmaximized(QWidget& window);

} // namespace zarnel
