#pragma once
// The common file and colour dialogs. comdlg32, and the printing libraries it
// brings along, is loaded by the first dialog that opens instead of at start.
#include <windows.h>

#include <commdlg.h>

BOOL openFileDialog(OPENFILENAMEA &ofn);
BOOL saveFileDialog(OPENFILENAMEA &ofn);
BOOL colourDialog(CHOOSECOLORA &cc);
