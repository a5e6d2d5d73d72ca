#include "platform/InputQuery.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>

bool InputQuery(const QString &caption, const QString &prompt, QString &value) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(value);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Abbrechen"));
    box.setWindowModality(Qt::ApplicationModal);
    if (auto *field = box.findChild<QLineEdit *>())
        field->setMaxLength(255);
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = box.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        box.move(r.topLeft());
    }
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
