#include "widgets/InputQuery.h"

#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

bool InputQuery(const QString &caption, const QString &prompt, QString &value) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(value);
    box.setOkButtonText(QCoreApplication::translate("InputQuery", "OK"));
    box.setCancelButtonText(QCoreApplication::translate("InputQuery", "Abbrechen"));
    box.setWindowModality(Qt::ApplicationModal);
    if (auto *field = box.findChild<QLineEdit *>())
        field->setMaxLength(255);
    box.adjustSize();
    centreOnPrimaryScreen(&box);
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
