#pragma once

#include <QString>

class QWidget;

namespace tarivo {

// Shows a text file in a read-only window of its own, for a desktop that has no viewer
// to hand it to. The window deletes itself when closed. The text is read as UTF-8, or
// as Windows-1252 when it is not valid UTF-8 (files written by older copies).
QWidget* ShowTextFileWindow(const QString& path);

}  // namespace tarivo
