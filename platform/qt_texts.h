#pragma once

// Qt's own texts in the windows (the save-file dialog and its question before replacing a
// file, a sheet's system menu and title-bar boxes, an edit field's context menu) in Chinese,
// as everything else the user reads, from Qt's Chinese catalogue (qt6-translations-l10n).
// Call once, right after the application object exists; false, with the texts left in
// English, where the catalogue is not installed.
bool install_qt_texts();
