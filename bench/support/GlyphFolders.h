#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>

// Folders of glyph files for the benchmarks, made on first use under one root and kept for
// the run; a folder made there before, by this process or another, is used as it stands.
// "generated": strips of one to four 16 x 16 images at 4, 8 and 24 bits, as drawing tools
// save them. "examples": the program's example glyphs, copied over and over.
class GlyphFolders {
public:
    enum class Kind { Generated, Examples };

    static const char *name(Kind kind);

    // Under a temporary root of its own, removed with it.
    GlyphFolders();
    // Under root, which stays.
    explicit GlyphFolders(const QString &root);

    QString root() const { return rootPath; }

    // A folder holding count glyph files of the kind, with a trailing "/".
    QString folder(Kind kind, int count);
    // The full paths of its files, sorted by name.
    QStringList files(Kind kind, int count);

private:
    struct Folder {
        QString path; // with a trailing "/"
        QStringList paths;
    };
    const Folder &make(Kind kind, int count);

    std::unique_ptr<QTemporaryDir> ownRoot;
    QString rootPath;
    std::map<std::pair<Kind, int>, Folder> made;
};
