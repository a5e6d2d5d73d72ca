#include "app/MosaikonMain.h"

#include "platform/MessageBox.h"

void TfmMain::btnInfoClick() {
    MessageBox(tr("Mosaikon - Vers. 2.0\rPreview of button glyphs\rKalmuswerk"),
               tr("Informationen"), MessageKind::Information);
}
