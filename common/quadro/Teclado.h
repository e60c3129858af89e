#pragma once
// Keys every window of a program shares, whatever frame it uses.
//
// - Enter on a push button with the focus presses it, as Space does: users walk the fields
//   with Enter and land on the button. A window that gives Enter on its buttons a meaning of
//   its own (a declared field of FormBase that is a button) keeps it.

namespace qor {

// Installs the keys on the application object (once; later calls do nothing).
void InstalaTecladoDaAplicacao();

} // namespace qor
