#include "ui/interface_texts.h"
#include "ui/language.h"
#include "ui/layout.h"

void CMainLayout::createInterface(HWND mainWindow, CLanguage *language, CToolTip *toolTip, HWND pages[4]) {
    InterfaceTexts texts;
    for (int n = 0; n < CLanguage::kLabels; ++n)
        texts.labels[n] = language->label(static_cast<uint8_t>(n));
    for (int n = 0; n < CLanguage::kTips; ++n)
        texts.tips[n] = language->tip(static_cast<uint8_t>(n));
    buildInterface(mainWindow, texts, toolTip, pages);
    language->releaseLabels();
}
