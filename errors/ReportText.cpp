#include "errors/ReportText.h"

QString reportText(const QString &message) {
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}
