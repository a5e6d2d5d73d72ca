#pragma once

#include "glyphs/GlyphReads.h"

#include <QString>
#include <QStringList>

#include <memory>

// A glyph loader for tests whose reads can be held: a read of a file whose name is held waits
// until it is let go. Every read is counted, as is the largest number under way at once. Once
// let through, a file is read by the given function (LoadBitmap unless told otherwise). The
// loader may outlive this object; whatever is still held is let go when it goes.
class GatedLoader {
public:
    using Read = GlyphReads::Loader;

    explicit GatedLoader(Read read = nullptr);
    ~GatedLoader();
    GatedLoader(const GatedLoader &) = delete;
    GatedLoader &operator=(const GatedLoader &) = delete;

    // The loader to give GlyphReads.
    GlyphReads::Loader loader() const;

    void hold(const QString &fileName);
    void letGo(const QString &fileName);
    void letAllGo();

    // Reads of the file that have begun, and that have ended (read or failed).
    int started(const QString &fileName) const;
    int finished(const QString &fileName) const;
    // Reads begun of all files, and the most that were under way at the same time.
    int startedInAll() const;
    int mostAtOnce() const;

private:
    struct State;
    std::shared_ptr<State> state;
};
