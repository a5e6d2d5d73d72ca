#include "rules/HandlerScan.h"

#include <QRegularExpression>

namespace {

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the quote at i opens a raw string literal: R"x(...)x", with any prefix.
bool opensRawString(const QString &text, qsizetype i) {
    qsizetype start = i;
    while (start > 0 && isIdentifierChar(text[start - 1]))
        --start;
    const QString prefix = text.mid(start, i - start);
    return prefix == u"R" || prefix == u"u8R" || prefix == u"uR" || prefix == u"UR" ||
           prefix == u"LR";
}

// Whether the apostrophe at i separates digits (1'000) rather than opening a character
// literal (u'&').
bool separatesDigits(const QString &text, qsizetype i) {
    if (i == 0 || !isIdentifierChar(text[i - 1]))
        return false;
    qsizetype start = i;
    while (start > 0 && (isIdentifierChar(text[start - 1]) || text[start - 1] == u'\''))
        --start;
    return text[start].isDigit();
}

// The end of a quoted literal whose opening quote is at i: the index of its closing quote,
// or of the line's end for one left open.
qsizetype literalEnd(const QString &text, qsizetype i) {
    const QChar quote = text[i];
    qsizetype j = i + 1;
    while (j < text.size() && text[j] != quote && text[j] != u'\n')
        j += text[j] == u'\\' ? 2 : 1;
    return qMin(j, text.size());
}

bool opens(QChar c) {
    return c == u'(' || c == u'[' || c == u'{';
}

bool closes(QChar c) {
    return c == u')' || c == u']' || c == u'}';
}

// The index of the bracket that closes the one at open, or -1. Literals are blanked, so
// every bracket counts.
qsizetype closing(const QString &code, qsizetype open) {
    int depth = 0;
    for (qsizetype j = open; j < code.size(); ++j) {
        if (opens(code[j]))
            ++depth;
        else if (closes(code[j]) && --depth == 0)
            return j;
    }
    return -1;
}

qsizetype skipSpace(const QString &code, qsizetype i) {
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

// The arguments of the call whose opening parenthesis is at open. A comma splits them only
// outside brackets and outside a template's angle brackets (qOverload<int, bool>).
QStringList argumentsAt(const QString &code, qsizetype open) {
    QStringList arguments;
    int depth = 0;
    int angles = 0;
    qsizetype start = open + 1;
    for (qsizetype j = open; j < code.size(); ++j) {
        const QChar c = code[j];
        if (opens(c)) {
            ++depth;
        } else if (closes(c)) {
            if (--depth == 0) {
                const QString last = code.mid(start, j - start).simplified();
                if (!last.isEmpty() || !arguments.isEmpty())
                    arguments << last;
                break;
            }
        } else if (depth == 1) {
            if (c == u'<' && isIdentifierChar(code[j - 1])) {
                ++angles;
            } else if (c == u'>' && angles > 0 && code[j - 1] != u'-') {
                --angles;
            } else if (c == u',' && angles == 0) {
                arguments << code.mid(start, j - start).simplified();
                start = j + 1;
            }
        }
    }
    return arguments;
}

// Whether text, from its start, is one call of name whose parentheses close at text's end.
bool isWholeCall(const QString &text, const QString &name) {
    if (!text.startsWith(name))
        return false;
    const qsizetype open = skipSpace(text, name.size());
    return open < text.size() && text[open] == u'(' && closing(text, open) == text.size() - 1;
}

// Whether text is a lambda whose body is one statement, a call of guarded().
bool isGuardedLambda(const QString &text) {
    if (!text.startsWith(u'['))
        return false;
    qsizetype i = closing(text, 0);
    if (i < 0)
        return false;
    i = skipSpace(text, i + 1);
    if (i < text.size() && text[i] == u'(') {
        i = closing(text, i);
        if (i < 0)
            return false;
    }
    const qsizetype open = text.indexOf(u'{', i);
    if (open < 0 || closing(text, open) != text.size() - 1)
        return false;
    QString body = text.mid(open + 1, text.size() - open - 2).trimmed();
    if (!body.endsWith(u';'))
        return false;
    body.chop(1);
    return isWholeCall(body.trimmed(), QStringLiteral("guarded"));
}

bool isLambda(const QString &text) {
    return text.startsWith(u'[');
}

// "&Outer::Class::member" as "Class::member"; empty for anything else.
QString memberName(const QString &text) {
    static const QRegularExpression member(QStringLiteral(R"(^&\s*(?:\w+::)*(\w+::\w+)$)"));
    const QRegularExpressionMatch m = member.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isConnectionType(const QString &text) {
    static const QRegularExpression type(QStringLiteral(
        R"(^(Qt::\w+Connection)(\s*\|\s*Qt::\w+Connection)*$|^Qt::ConnectionType\()"));
    return type.match(text).hasMatch();
}

bool isTimerType(const QString &text) {
    static const QRegularExpression type(QStringLiteral(R"(^Qt::\w+Timer$)"));
    return type.match(text).hasMatch();
}

struct Token {
    QString text;
    qsizetype at = 0;
};

// Identifiers, "::" and single punctuation characters.
QList<Token> tokens(const QString &code) {
    QList<Token> list;
    for (qsizetype i = 0; i < code.size();) {
        if (code[i].isSpace()) {
            ++i;
        } else if (isIdentifierChar(code[i])) {
            const qsizetype start = i;
            while (i < code.size() && isIdentifierChar(code[i]))
                ++i;
            list.append({code.mid(start, i - start), start});
        } else if (code[i] == u':' && i + 1 < code.size() && code[i + 1] == u':') {
            list.append({QStringLiteral("::"), i});
            i += 2;
        } else {
            list.append({QString(code[i]), i});
            ++i;
        }
    }
    return list;
}

bool isAccessSpecifier(const QString &word) {
    return word == u"public" || word == u"protected" || word == u"private";
}

} // namespace

QString codeOnly(const QString &source) {
    QString code = source;
    const auto blank = [&code](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < code.size(); ++k)
            if (code[k] != u'\n')
                code[k] = u' ';
    };
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            qsizetype end = source.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == u'"' && opensRawString(source, i)) {
            const qsizetype paren = source.indexOf(u'(', i + 1);
            const QString close =
                u')' + source.mid(i + 1, qMax<qsizetype>(paren - i - 1, 0)) + u'"';
            const qsizetype at = paren < 0 ? -1 : source.indexOf(close, paren);
            const qsizetype end = at < 0 ? n : at + close.size();
            blank(i + 1, end - 1);
            i = end;
        } else if ((c == u'"' || c == u'\'') && !(c == u'\'' && separatesDigits(source, i))) {
            const qsizetype end = literalEnd(source, i);
            blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return code;
}

QList<HandlerCall> handlerCalls(const QString &code) {
    static const QSet<QString> functions = {QStringLiteral("connect"), QStringLiteral("singleShot"),
                                            QStringLiteral("invokeMethod")};
    QList<HandlerCall> calls;
    int line = 1;
    qsizetype counted = 0;
    for (qsizetype i = 0; i < code.size();) {
        if (!isIdentifierChar(code[i]) || (i > 0 && isIdentifierChar(code[i - 1]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < code.size() && isIdentifierChar(code[end]))
            ++end;
        const QString word = code.mid(i, end - i);
        const qsizetype open = skipSpace(code, end);
        if (functions.contains(word) && open < code.size() && code[open] == u'(') {
            line += int(QStringView(code).mid(counted, i - counted).count(u'\n'));
            counted = i;
            calls.append({word, line, argumentsAt(code, open)});
        }
        i = end;
    }
    return calls;
}

QSet<QString> declaredSignals(const QString &code) {
    struct ClassScope {
        QString name;
        int depth = 0;
        bool inSignals = false;
    };
    const QList<Token> list = tokens(code);
    const auto textAt = [&list](qsizetype k) {
        return k >= 0 && k < list.size() ? list[k].text : QString();
    };
    QSet<QString> found;
    QList<ClassScope> classes;
    QString opening; // a class whose body the next brace opens
    bool nextIsSignal = false;
    int depth = 0;
    int parens = 0;
    for (qsizetype k = 0; k < list.size(); ++k) {
        const QString &t = list[k].text;
        if ((t == u"class" || t == u"struct") && textAt(k - 1) != u"enum" && k + 1 < list.size() &&
            isIdentifierChar(textAt(k + 1).front())) {
            // A definition: the name, perhaps final, then its bases or its body.
            qsizetype m = k + 2;
            if (textAt(m) == u"final")
                ++m;
            if (textAt(m) == u":") {
                while (m < list.size() && textAt(m) != u"{" && textAt(m) != u";" &&
                       textAt(m) != u"(")
                    ++m;
            }
            if (textAt(m) == u"{")
                opening = textAt(k + 1);
        } else if (t == u"{") {
            ++depth;
            if (!opening.isEmpty())
                classes.append({std::exchange(opening, QString()), depth});
        } else if (t == u"}") {
            if (!classes.isEmpty() && classes.last().depth == depth)
                classes.removeLast();
            --depth;
        } else if (t == u"(") {
            ++parens;
        } else if (t == u")") {
            --parens;
        } else if (!classes.isEmpty() && classes.last().depth == depth && parens == 0) {
            ClassScope &scope = classes.last();
            if (t == u"Q_SIGNALS" && textAt(k + 1) == u":")
                scope.inSignals = true;
            else if (t == u"Q_SLOTS" || (isAccessSpecifier(t) && textAt(k + 1) == u":"))
                scope.inSignals = false;
            else if (t == u"Q_SIGNAL")
                nextIsSignal = true;
            else if ((scope.inSignals || nextIsSignal) && textAt(k + 1) == u"(" &&
                     isIdentifierChar(t.front())) {
                found.insert(scope.name + QStringLiteral("::") + t);
                nextIsSignal = false;
            }
        }
    }
    return found;
}

HandlerVerdict judgeHandler(const HandlerCall &call, const QSet<QString> &signalNames,
                            const QSet<QString> &allowed) {
    QStringList arguments = call.arguments;
    bool hasContext = true;
    QString handler;
    if (call.function == u"connect") {
        if (arguments.size() >= 4 && isConnectionType(arguments.last()))
            arguments.removeLast();
        hasContext = arguments.size() >= 4;
        handler = arguments.value(arguments.size() - 1);
    } else if (call.function == u"singleShot") {
        if (arguments.size() >= 3 && isTimerType(arguments[1]))
            arguments.removeAt(1);
        hasContext = arguments.size() >= 3;
        handler = arguments.value(arguments.size() - 1);
    } else {
        handler = arguments.value(1);
    }

    HandlerVerdict verdict{Handling::Unguarded, handler};
    if (isLambda(handler) && !hasContext)
        verdict.handling = Handling::NoContext;
    else if (isWholeCall(handler, QStringLiteral("guardedSlot")) || isGuardedLambda(handler))
        verdict.handling = Handling::Guarded;
    else if (const QString member = memberName(handler); signalNames.contains(member))
        verdict.handling = Handling::Forwarded;
    else if (allowed.contains(handler))
        verdict.handling = Handling::Allowed;
    return verdict;
}

QString handlingName(Handling handling) {
    switch (handling) {
    case Handling::Guarded:
        return QStringLiteral("guarded");
    case Handling::Forwarded:
        return QStringLiteral("forwarded");
    case Handling::Allowed:
        return QStringLiteral("allowed");
    case Handling::Unguarded:
        return QStringLiteral("unguarded");
    case Handling::NoContext:
        return QStringLiteral("no context");
    }
    return {};
}
