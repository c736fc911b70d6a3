#pragma once

namespace zarnel {

// Makes the window's painted controls reachable for assistive technologies: installs the
// factory that gives the value panels, bits bars and colour sliders interfaces of their
// own. Call once, after the QApplication exists (a factory installed earlier is never
// asked). Nothing is created until an assistive technology asks for an object, so a
// session without one pays nothing but the installation.
void installAccessibility();

} // namespace zarnel
