/*
 * Benchmark figures are kept as lines of key, tab and value, merged from several files into one
 * map, and printed as tables followed by pass or fail targets. Keys are paths joined with slashes,
 * so the code that calls append must build them exactly as the lookups here do. A figure that is
 * absent turns into NaN when looked up: the tables show it as a dash, while a target that uses it
 * counts as missed. The verdict of print is therefore true only when the merged files hold every
 * figure the targets need.
 */
#include "BenchReport.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

namespace BenchReport {

namespace {

// These words begin the keys, and their order sets the columns: index 0 is printed left of the bar
// and index 1 ends the line. The loops over p rely on there being exactly two.
const char *const Platforms[] = {"offscreen", "xcb"};
// Each word is both a part of the key and the heading or tag printed for its block.
const char *const Sets[] = {"generated", "examples"};

// The figures of the board at 100,000 glyphs.
const char *const Large[] = {"start",       "wheel",    "disable-on",
                             "disable-off", "group-on", "group-off"};

// One line of the rebuild table: key is the second part of the result key, label is only printed.
struct Row {
    const char *key;
    const char *label;
};
const Row Rows[] = {
    {"read", "raw read of the files"},
    {"decode", "decoding them"},
    {"threaded-read", "reading + decoding on the build's threads"},
    {"bare", "bare widgets, made and gone"},
    {"naive-build", "naive Qt board: build"},
    {"naive-paint", "naive Qt board: build + first paint"},
    {"build", "rebuild"},
    {"paint", "rebuild + first paint"},
    {"paint-away", "rebuild + first paint, pointer away"},
};

// Looks figures up by their key parts and keeps the running verdict over the targets. It holds a
// reference to the map, which must outlive it.
class Table {
public:
    Table(const QMap<QString, double> &results, std::FILE *out)
        : results(results)
        , out(out) {}

    // Builds keys such as "offscreen/read/generated/1000". The row "bare" always gets "any" as its
    // set, so both sets share one figure per platform and count. Absent keys give NaN, which
    // carries through any sum or quotient made from them.
    double at(const char *platform, const char *row, const char *set, int count) const {
        // The bare widgets do not depend on the glyphs.
        const QString s =
            QString::fromLatin1(row) == u"bare" ? QStringLiteral("any") : QString::fromLatin1(set);
        return results.value(QStringLiteral("%1/%2/%3/%4")
                                 .arg(QLatin1String(platform), QLatin1String(row), s)
                                 .arg(count),
                             NAN);
    }

    double large(const char *platform, const char *key) const {
        return results.value(
            QStringLiteral("%1/large/%2").arg(QLatin1String(platform), QLatin1String(key)), NAN);
    }

    // Prints one target and folds it into allMet. The comparison uses the full value, not the two
    // decimals shown: with a limit of 1.5, a value of 1.504 prints as 1.50 and is still MISSED.
    bool check(const QString &what, double value, double limit, bool atMost) {
        // The isfinite test matters most for lower limits, where an infinite value would otherwise
        // pass. It also makes absent figures and divisions by zero count as missed.
        const bool met = std::isfinite(value) && (atMost ? value <= limit : value >= limit);
        std::fprintf(out, "  %-62s %6.2f %s %4.2f  %s\n", qPrintable(what), value,
                     atMost ? "<=" : ">=", limit, met ? "met" : "MISSED");
        // Once false it stays false, so a later target that is met cannot hide an earlier miss.
        allMet = allMet && met;
        return met;
    }

    const QMap<QString, double> &results;
    std::FILE *out;
    bool allMet = true;
};

// One figure of a table, or "-" where it was not measured.
void cell(std::FILE *out, double v, int decimals) {
    // Both branches write nine characters for ordinary values, which keeps the columns aligned
    // when a figure is absent.
    if (std::isfinite(v))
        std::fprintf(out, " %8.*f", decimals, v);
    else
        std::fprintf(out, " %8s", "-");
}

// Puts in one thousands comma, which is enough below a million. The remainder is padded with zeros
// to three digits, so 10000 gives "10,000" and not "10,0".
QString number(int n) {
    return n >= 1000 ? QStringLiteral("%1,%2").arg(n / 1000).arg(n % 1000, 3, 10, QChar(u'0'))
                     : QString::number(n);
}

} // namespace

// Adds one line at the end of the file and keeps what is there, so successive calls collect in the
// same file. If the file cannot be opened the figure is dropped and the caller is not told.
void append(const QString &file, const QString &key, double value) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // The temporary stream flushes when it is destroyed at the end of this statement, while f is
    // still open. Values keep six significant digits.
    QTextStream(&f) << key << '\t' << QString::number(value, 'g', 6) << '\n';
}

// Merges the files in the order given. A key that occurs again replaces the earlier value, so the
// last line of the last file wins. Files that cannot be opened are skipped, and their figures then
// count as absent.
QMap<QString, double> read(const QStringList &files) {
    QMap<QString, double> results;
    for (const QString &name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList field = in.readLine().split(u'\t');
            // Lines without exactly one tab are ignored, empty ones included, so a key must not
            // contain a tab itself.
            if (field.size() == 2)
                results.insert(field[0], field[1].toDouble());
        }
    }
    return results;
}

bool print(const QMap<QString, double> &results, std::FILE *out) {
    Table t(results, out);
    // The two platforms are timed in different ways, so their columns are not directly comparable.
    // The ratios per platform below take both of their figures from the same platform.
    std::fprintf(out, "\nBoard rebuild, medians of interleaved runs, ms per rebuild (offscreen: "
                      "processor time of the program; Xvfb: time on the clock)\n");
    // A width of 27 spans three cells of nine characters, so these headings line up with three
    // entries in Counts.
    std::fprintf(out, "%-40s %27s   %27s\n", "", "offscreen", "Xvfb, pointer over the board");
    std::fprintf(out, "%-40s", "glyphs");
    for (int p = 0; p < 2; ++p) {
        for (int n : Counts)
            std::fprintf(out, " %8s", qPrintable(number(n)));
        std::fprintf(out, p == 0 ? "  |" : "\n");
    }
    for (const char *set : Sets) {
        std::fprintf(out, "%s glyphs\n", set);
        for (const Row &row : Rows) {
            std::fprintf(out, "  %-38s", row.label);
            for (int p = 0; p < 2; ++p) {
                for (int n : Counts) {
                    cell(out, t.at(Platforms[p], row.key, set, n), 2);
                }
                std::fprintf(out, p == 0 ? "  |" : "\n");
            }
        }
    }

    // This one key decides whether the section appears at all. Once it does, any other toggle
    // figure that is absent shows as a dash.
    if (results.contains(QStringLiteral("offscreen/toggle/disable-on"))) {
        std::fprintf(out, "\nBoard toggles at 10,000 glyphs, click + paint, ms (median of 5)\n");
        std::fprintf(out, "%-40s %17s  | %17s\n", "", "offscreen", "Xvfb");
        std::fprintf(out, "%-40s %8s %8s  | %8s %8s\n", "", "on", "off", "on", "off");
        for (const char *toggle : {"disable", "group"}) {
            std::fprintf(out, "  %-38s", toggle);
            for (int p = 0; p < 2; ++p) {
                for (const char *state : {"on", "off"}) {
                    // The key ends in toggle and state, for example "xcb/toggle/group-off".
                    cell(out,
                         results.value(QStringLiteral("%1/toggle/%2-%3")
                                           .arg(QLatin1String(Platforms[p]), QLatin1String(toggle),
                                                QLatin1String(state)),
                                       NAN),
                         1);
                }
                std::fprintf(out, p == 0 ? "  |" : "\n");
            }
        }
    }

    if (results.contains(QStringLiteral("offscreen/large/start"))) {
        std::fprintf(out, "\nBoard at 100,000 glyphs, ms (wheel: median of 21 notches with their "
                          "paint; toggles: click + paint, median of 5)\n");
        std::fprintf(out, "%-40s %8s  | %8s\n", "", "offscreen", "Xvfb");
        for (const char *key : Large) {
            std::fprintf(out, "  %-38s", key);
            for (int p = 0; p < 2; ++p) {
                cell(out, t.large(Platforms[p], key), 2);
                std::fprintf(out, p == 0 ? "  |" : "\n");
            }
        }
    }

    // Unlike the two sections above, the targets are printed whatever was measured, so a partial
    // run reports misses.
    std::fprintf(out, "\nTargets\n");
    for (const char *platform : Platforms) {
        // Wrapping the pointer in QByteArray compares the text, where a plain == would compare
        // addresses.
        const char *where = QByteArray(platform) == "xcb" ? "Xvfb" : platform;
        for (const char *set : Sets) {
            const QString tag =
                QStringLiteral("%1, %2: ").arg(QLatin1String(where), QLatin1String(set));
            for (int n : Counts) {
                // The least work a rebuild needs: reading the files and making the widgets. If
                // these take 40 and 60 ms, the build may take up to 150 ms.
                const double floor =
                    t.at(platform, "read", set, n) + t.at(platform, "bare", set, n);
                t.check(tag + QStringLiteral("build / (read + bare widgets) at %1").arg(number(n)),
                        t.at(platform, "build", set, n) / floor, 1.5, true);
            }
            for (int n : {1000, 10000})
                t.check(tag + QStringLiteral("build / threaded read + decode at %1").arg(number(n)),
                        t.at(platform, "build", set, n) / t.at(platform, "threaded-read", set, n),
                        2.0, true);
            t.check(tag + QStringLiteral("build + paint / naive at 1,000"),
                    t.at(platform, "paint", set, 1000) / t.at(platform, "naive-paint", set, 1000),
                    0.8, true);
            t.check(tag + QStringLiteral("build + paint / naive at 10,000"),
                    t.at(platform, "paint", set, 10000) / t.at(platform, "naive-paint", set, 10000),
                    0.3, true);
            // Checks that cost grows about linearly. Ten times the glyphs should take ten times as
            // long, so the quotient is divided by 10: 8 ms at 1,000 and 100 ms at 10,000 give
            // 1.25, just within the limit.
            for (const char *row : {"build", "paint"})
                t.check(tag + QStringLiteral("%1 per glyph, 10,000 / 1,000")
                                  .arg(QLatin1String(row) == u"build" ? "build" : "build + paint"),
                        t.at(platform, row, set, 10000) / t.at(platform, row, set, 1000) / 10, 1.25,
                        true);
            // Only on this platform is the board measured with the pointer over it, so only here
            // is the comparison made.
            if (QByteArray(platform) == "xcb")
                for (int n : Counts)
                    t.check(tag + QStringLiteral("pointer over / away at %1").arg(number(n)),
                            t.at(platform, "paint", set, n) / t.at(platform, "paint-away", set, n),
                            1.2, true);
        }
    }
    t.check(QStringLiteral("memory per button, example glyphs, KiB"),
            results.value(QStringLiteral("memory/per-button-kib"), NAN), 3.0, true);
    t.check(QStringLiteral("memory per button at 100,000 example glyphs, KiB"),
            results.value(QStringLiteral("memory/per-button-kib-100000"), NAN), 1.5, true);
    // The resize targets pass false because more is better: at least 45 of the 50 sizes must be
    // built.
    t.check(QStringLiteral("live resize at 1,000 glyphs, Xvfb: sizes built of 50 (median)"),
            results.value(QStringLiteral("resize/built"), NAN), 45, false);
    t.check(QStringLiteral("live resize at 10,000 glyphs, Xvfb: sizes built of 50 (median)"),
            results.value(QStringLiteral("resize/built-10000"), NAN), 45, false);
    for (const char *platform : Platforms) {
        const QString where = QLatin1String(QByteArray(platform) == "xcb" ? "Xvfb" : platform);
        t.check(QStringLiteral("%1, 100,000 glyphs: start to painted board, ms").arg(where),
                t.large(platform, "start"), 800, true);
        t.check(QStringLiteral("%1, 100,000 glyphs: a wheel notch, ms").arg(where),
                t.large(platform, "wheel"), 2, true);
        for (const char *toggle : {"disable-on", "disable-off", "group-on", "group-off"})
            t.check(QStringLiteral("%1, 100,000 glyphs: %2, ms").arg(where, QLatin1String(toggle)),
                    t.large(platform, toggle), 20, true);
    }
    const auto figure = [&results](const char *key) {
        return results.value(QString::fromLatin1(key), NAN);
    };
    t.check(QStringLiteral("slow storage: window shown after start, ms"), figure("slow/shown-ms"),
            1000, true);
    t.check(QStringLiteral("slow storage: board complete after start, ms"),
            figure("slow/complete-ms"), 5000, true);
    t.check(QStringLiteral("slow storage: refresh / its files read alone"),
            figure("slow/refresh-ms") / figure("slow/floor-ms"), 1.5, true);
    // Each std::pair deduces two const char pointers whatever the length of the literals, which
    // gives the braced list a single element type.
    for (const auto &[key, what] : {std::pair{"slow/block-start-ms", "start"},
                                    std::pair{"slow/block-change-ms", "folder change"},
                                    std::pair{"slow/block-refresh-ms", "refresh"}})
        t.check(QStringLiteral("slow storage: longest block of the window at %1, ms")
                    .arg(QLatin1String(what)),
                figure(key), 50, true);
    t.check(QStringLiteral("following 10,000, a save each 400 ms: longest block, ms"),
            figure("follow/block-ms"), 50, true);
    t.check(QStringLiteral("following: board current after the last save, ms"),
            figure("follow/current-ms"), 2000, true);
    // The check reads every file as the board does and judges each strip's pixels.
    const double check = results.value(QStringLiteral("check/generated/10000"), NAN);
    // The stored figure is in milliseconds and the target in seconds, hence the division. The
    // ratio after it uses the undivided value, since read and decode are in milliseconds too.
    t.check(QStringLiteral("glyph check of 10,000 generated glyphs, s"), check / 1000, 1.0, true);
    t.check(QStringLiteral("glyph check / (read + decode) at 10,000 generated"),
            check / (t.at("offscreen", "read", "generated", 10000) +
                     t.at("offscreen", "decode", "generated", 10000)),
            3.0, true);
    t.check(QStringLiteral("contact sheet of 10,000 generated glyphs, s"),
            results.value(QStringLiteral("sheet/generated/10000"), NAN) / 1000, 3.0, true);
    std::fprintf(out, "%s\n", t.allMet ? "\nAll targets met." : "\nSome targets missed.");
    return t.allMet;
}

} // namespace BenchReport
