#pragma once

class QWidget;

namespace zarnel::a11y {

// Whether input from an assistive technology to `widget` is refused as the mouse's and the
// keyboard's is: the widget is gone or disabled, or a modal window other than its own
// window (or a window of its own window's) is open and blocks it. An application-modal
// window blocks every other window; a window-modal one blocks its parent's window and the
// windows above that.
bool isBlocked(const QWidget* widget);

} // namespace zarnel::a11y
