#pragma once

class QCoreApplication;

namespace tarivo {

// Qt's own texts (the buttons of message boxes, file choosers, the print dialog) in German,
// as every text of the program is: the translation of the user's German locale (de_AT,
// de_CH, …), or the German one for any other locale. False when no translation was found
// (the package of Qt's translations is missing); the texts are English then.
bool InstallGermanQtTexts(QCoreApplication& application);

}  // namespace tarivo
