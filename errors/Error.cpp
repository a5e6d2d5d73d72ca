#include "errors/Error.h"

Error::Error(const QString &message)
    : text(message)
    , utf8(message.toUtf8()) {}
