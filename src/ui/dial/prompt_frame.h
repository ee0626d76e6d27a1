#pragma once

class QDialog;
class QWidget;

namespace tarivo {

// Lays out a one-field prompt: `above` when given (what is asked for), the field, below it
// OK (the default button) and "&Abbrechen", in a dialog frame without window buttons. The
// field gets the focus.
void FinishPrompt(QDialog& dialog, QWidget* field, QWidget* above = nullptr);

// A dialog frame: dialog flags without minimize and maximize buttons, and a fixed size
// (`width`, and the height its layout needs there). Window managers that ignore the
// buttons' hints (openbox) still leave out maximizing for a window that cannot grow.
void UseDialogFrame(QDialog& dialog);
void FixDialogSize(QDialog& dialog, int width);

}  // namespace tarivo
