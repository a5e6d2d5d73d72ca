#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type the program raises: a failure with the exact text the user sees.
class Error : public std::exception {
public:
    explicit Error(const QString &message);

    const QString &message() const noexcept { return text; }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};
