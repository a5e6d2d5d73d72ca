/*
 * Carries three values between the settings file and the objects that hold them, keeping no copy.
 */
#include "app/BoardSettings.h"

#include "app/BoardBackground.h"
#include "app/BoardMenus.h"
#include "app/FolderFollow.h"
#include "settings/IniFile.h"

namespace {

const QString Board = QStringLiteral("Board");
const QString Background = QStringLiteral("Background");
const QString Follow = QStringLiteral("Follow");
const QString Editor = QStringLiteral("Editor");

} // namespace

void BoardSettings::read(const TIniFile &ini) const {
    background.setKind(BoardBackground::fromName(ini.readString(Board, Background, QString())));
    follow.setFollowing(ini.readBool(Board, Follow, false));
    menus.setEditor(ini.readString(Board, Editor, QString()));
}

void BoardSettings::write(TIniFile &ini) const {
    // Whether the file has a non-empty value for the key. Such a key is written even at its
    // default: once "Follow" is saved as on, turning it off must overwrite it, or the next read
    // would turn it on again.
    const auto held = [&ini](const QString &key) {
        return !ini.readString(Board, key, QString()).isEmpty();
    };
    if (background.kind() != BoardBackground::Kind::Window || held(Background))
        ini.writeString(Board, Background, BoardBackground::nameOf(background.kind()));
    if (follow.following() || held(Follow))
        ini.writeBool(Board, Follow, follow.following());
    if (!menus.editor().isEmpty() || held(Editor))
        ini.writeString(Board, Editor, menus.editor());
}
