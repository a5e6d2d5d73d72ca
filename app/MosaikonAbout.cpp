#include "app/MosaikonMain.h"

#include "platform/MessageBox.h"

void TfmMain::btnInfoClick() {
    MessageBox(QStringLiteral("Mosaikon - Vers. 2.0\rPreview of button glyphs\rKalmuswerk"),
               QStringLiteral("Informationen"), MessageKind::Information);
}
