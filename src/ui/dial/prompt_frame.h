#pragma once

class QDialog;
class QWidget;

namespace tarivo {

// Lays out a one-field prompt: the field, below it OK (the default button) and
// "&Abbrechen", in a dialog frame without window buttons. The field gets the focus.
void FinishPrompt(QDialog& dialog, QWidget* field);

}  // namespace tarivo
