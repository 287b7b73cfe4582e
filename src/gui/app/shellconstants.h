#pragma once
// Fixed texts and values of the application shell.

#include <QColor>
#include <QString>

namespace shell {

/// Tray hint, about-box version and first part of the main window caption.
QString captionBase();
/// The application title once start-up is over.
inline QString applicationTitle() { return QStringLiteral("Vastor Formal"); }
/// Appended to the application title while the program starts.
inline QString openingSuffix() { return QStringLiteral(" Opening"); }
/// Font colour of a quick-function label under the mouse.
inline QColor hoverColour() { return QColor(128, 0, 128); }

/// The number of kept forms, main window included: the loading banner's denominator.
constexpr int keptFormCount = 84;
/// Width of the side panel.
constexpr int sidePanelWidth = 250;

} // namespace shell
